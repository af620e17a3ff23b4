// The input is a decorate work's file, read and written as its storage does.

#include "decorate/decorate_save_data.h"
#include "engine/io/files.h"
#include "engine/io/save_file.h"
#include "engine/platform/application.h"
#include "support/temp_folder.h"
#include "target.h"

using DecorateMode::DecorateSaveData;

// Only the first load may refuse the input. Once one has succeeded, saving and loading run outside
// the `try`, so an exception there is a finding too.
void Fuzz(std::string_view input) {
  const TempFolder folder;
  Application::SetDataFolder(folder.Path());
  constexpr const char* kName = "DecorateSave.es3";
  Files::Write(folder.Path() / kName, input);
  const SaveFile file(kName);

  std::vector<std::string> leftOut;
  DecorateSaveData work;
  try {
    work = file.Load<DecorateSaveData>("data", &leftOut);
  } catch (const std::runtime_error&) {
    return;
  }
  file.Save("data", work);
  const Bytes written = Files::Read(folder.Path() / kName);
  // Arbitrary input may well have parts that are left out, so the list is emptied and the check
  // below judges only the second load.
  leftOut.clear();
  file.Save("data", file.Load<DecorateSaveData>("data", &leftOut));
  Require(leftOut.empty(), "a work that the game has written reads whole");
  Require(Files::Read(folder.Path() / kName) == written, "a work that the game has written is written again unchanged");
}
