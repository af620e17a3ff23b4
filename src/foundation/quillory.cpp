/*
 * Gives the game one way to the loaded tables and resolves the current selection to its row. Both
 * lookups end in Tables(), so one made too early throws instead of reading an empty optional.
 */
#include "foundation/quillory.h"

#include "engine/core/exceptions.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "foundation/player_data_manager.h"

namespace Quillory {

std::optional<DatatableManager>& datatableManager() { return RunState<std::optional<DatatableManager>>(); }

const cfg::Tables& Tables() {
  // A manager can exist without its tables, so both are checked.
  if (!datatableManager() || !datatableManager()->Tables) throw std::logic_error("the tables are not loaded");
  return *datatableManager()->Tables;
}

const cfg::mode1::Level& CurrLevelConf() { return TbLevel().Get(PlayerDataManager::selectedLevelId()); }

const cfg::mode1::Chapter& CurrDayDreamChapterConf() {
  return TbChapter().Get(PlayerDataManager::SelectedDayDreamChapterId().Value());
}

void InitErrorLog() {
  Exceptions::SetUnhandledHook([](const std::string& error) { Log::Error("[UnhandledException] {}", error); });
  Exceptions::SetUnobservedTaskHook(
      [](const std::string& error) { Log::Error("[UnobservedTaskException] {}", error); });
}

}  // namespace Quillory
