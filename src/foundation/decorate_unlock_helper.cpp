/*
 * Answers which stickers a level brings to the decorate library. The lists come from joining the
 * category table with the level table, once, when the state of the run is first asked for; later
 * calls only look them up.
 */
#include "foundation/decorate_unlock_helper.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/run_state.h"
#include "foundation/quillory.h"

namespace DecorateMode::DecorateUnlockHelper {
namespace {

struct Cache {
  // The first pass collects the ids that the library offers, and the second needs that set
  // complete to filter the stickers of each level.
  Cache() {
    std::unordered_set<std::string> decorateVisibleStickerIdSet;
    for (const auto& category : Quillory::Tables().TbStickerCategoryList.DataList()) {
      for (const auto& group : category.SecondaryCategories) {
        decorateVisibleStickerIdSet.insert(group.StickerIds.begin(), group.StickerIds.end());
      }
    }
    for (const auto& level : Quillory::TbLevel().DataList()) {
      for (const auto* section : level.SectionIds_Ref) {
        if (!section) continue;
        for (const std::string& id : section->StickerIds) {
          if (decorateVisibleStickerIdSet.contains(id)) Add(level.LevelId, id);
        }
      }
    }
  }

  void Add(int levelId, const std::string& stickerId) {
    std::vector<std::string>& ids = levelId2DecorateStickerIds[levelId];
    // Skips repeats but keeps first appearances in order: a, b, a becomes a, b.
    if (std::ranges::count(ids, stickerId) == 0) ids.push_back(stickerId);
  }

  std::unordered_map<int, std::vector<std::string>> levelId2DecorateStickerIds;
  // Gives GetStickerIdsByLevel something lasting to refer to when a level has no list.
  const std::vector<std::string> none;
};

}  // namespace

bool IsMode1Level(int levelId) { return Quillory::TbLevel().GetOrDefault(levelId) != nullptr; }

const std::vector<std::string>& GetStickerIdsByLevel(int levelId) {
  const Cache& cache = RunState<Cache>();
  const auto found = cache.levelId2DecorateStickerIds.find(levelId);
  return found == cache.levelId2DecorateStickerIds.end() ? cache.none : found->second;
}

// Asking for the state constructs Cache, and its constructor does the work.
void EnsureCacheBuilt() { RunState<Cache>(); }

}  // namespace DecorateMode::DecorateUnlockHelper
