// The input is tried as a cloud-save pack, and as the entries inside one, which gzip's checksum would keep out of
// reach.

#include "account/cloud_save_pack.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "support/temp_folder.h"
#include "target.h"

using namespace CloudSavePack;

namespace {

void Unpack(std::string_view pack) {
  const TempFolder parent;
  const std::string folder = parent.Path() / "account";
  Files::CreateFolder(folder);
  try {
    UnpackGzipToFolder(pack, folder);
  } catch (const std::runtime_error&) {
    // What was written before the damage has to be in its place, too.
  }
  Require(Files::List(parent.Path()).empty() && Files::ListFolders(parent.Path()).size() == 1 &&
              Files::ListFolders(folder).empty(),
          "every entry lands directly in the folder");

  const std::string copy = parent.Path() / "copy";
  UnpackGzipToFolder(PackAccountFolderToGzip(folder), copy);
  for (const std::string& name : Files::List(folder, kSaveSuffix)) {
    Require(Files::Read(copy + "/" + name) == Files::Read(folder + "/" + name), "a save survives being packed again");
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  Unpack(input);
  Unpack(Gzip::Compress(input));
}
