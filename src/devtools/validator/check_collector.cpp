/*
 * Turns a validation query into a flat list of assets to load. CollectChecks first settles two
 * lists of ids, chapters and levels, from the whole tables or from typed text. It then hands each
 * id to CollectChapterChecks or CollectLevelChecks, and the latter walks down through the sections
 * to stickers and their bonus stickers. Items are appended to one CheckList without loading
 * anything, while broken input and references become issues in the shared report. The conditions
 * are also worded in RulesTable, so the two have to change together.
 */
#include "devtools/validator/check_collector.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "config/catalogue.h"
#include "foundation/asset_name.h"
#include "foundation/level_queries.h"
#include "foundation/quillory.h"

using namespace cfg::mode1;

namespace {

constexpr const char* B_Anim = "anim";
constexpr const char* B_Chapterbg = "chapterbg";
constexpr const char* B_Colorhint = "colorhint";
constexpr const char* B_Commingsoonhouse = "commingsoonhouse";
constexpr const char* B_Levelcompletelight = "levelcompletelight";
constexpr const char* B_Levelcover = "levelcover";
constexpr const char* B_Levelentrancelayer = "levelentrancelayer";
constexpr const char* B_Lockedlevelcover = "lockedlevelcover";
constexpr const char* B_Mode1selectlevelbgcloud = "mode1selectlevelbgcloud";
constexpr const char* B_Mode1selectlevelfgcloud = "mode1selectlevelfgcloud";
constexpr const char* B_Roombg = "roombg";
constexpr const char* B_Sectionhint = "sectionhint";
constexpr const char* B_Selectlevelcovereffect = "selectlevelcovereffect";
constexpr const char* B_Stickerinscene = "stickerinscene";
constexpr const char* B_Stickersolo = "stickersolo";
constexpr const char* B_Stickersoloclickarea = "stickersoloclickarea";

// The LevelId of an entrance slot without a level; EnumerateLevelIdsOfChapter skips it.
constexpr int kEmptySlot = -1;
// Placeholder pictures are numbered from 1 up to this, and the rules window words the range as
// 1..6.
constexpr int kSlotsOnPage = 6;
constexpr const char* kIrregularNote = "IsIrregular=true";

void AddSprite(CheckList& list, std::string bundle, std::string assetName, std::string owner, std::string ruleNote) {
  // The values follow the order of CheckItem's fields, so swapping two strings in that struct
  // would compile and mix them up here. The empty list is requiredAnims.
  list.push_back(
      {CheckKind::Sprite, std::move(bundle), std::move(assetName), std::move(owner), std::move(ruleNote), {}});
}

void AddSkeleton(CheckList& list, std::string bundle, std::string assetName, std::string owner, std::string ruleNote,
                 std::vector<std::string> requiredAnims) {
  list.push_back({CheckKind::Skeleton, std::move(bundle), std::move(assetName), std::move(owner), std::move(ruleNote),
                  std::move(requiredAnims)});
}

/// Tells whether it was new.
bool AddOnce(std::vector<int>& ids, int id) {
  // The linear search keeps ids in the order of their first appearance: 7, 3, 7 becomes 7, 3.
  if (std::ranges::count(ids, id) > 0) return false;
  ids.push_back(id);
  return true;
}

// Passes over the text until one removes nothing, because blanks of different kinds may be mixed.
// "\t 12" loses the tab in the first pass and the space in the second, and the third ends the
// loop. The ideographic space is longer than one byte, hence the removal by blank.size(). The
// result points into the argument and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  for (size_t before = 0; before != text.size();) {
    before = text.size();
    for (const std::string_view blank : {" ", "\t", "\r", "\n", "\u3000"}) {
      if (text.starts_with(blank)) text.remove_prefix(blank.size());
      if (text.ends_with(blank)) text.remove_suffix(blank.size());
    }
  }
  return text;
}

// The whole text has to be a number that fits an int. from_chars takes a minus but no plus, so one
// plus is removed first, except before a minus: "+5" gives 5, while "+-5", "12a", an empty text
// and an overflowing number give nothing.
std::optional<int> ParseInteger(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// An entrance shows each run of still stickers as one picture, whichever sections they are in.
void CollectLevelEntranceLayerChecks(const Level& level, int levelId, const std::string& owner, CheckList& list) {
  int layerCount = 0;
  // Declared outside the section loop so that a run goes on into the next section. Sections of
  // still, still and of still, animated, still give two layers: the first sticker opens layer 1
  // and the last one opens layer 2. Null sections and stickers are passed over without ending a
  // run.
  bool afterStill = false;
  for (const Section* section : level.SectionIds_Ref) {
    if (!section) continue;
    for (const Sticker* sticker : section->StickerIds_Ref) {
      if (!sticker) continue;
      if (!sticker->HasAnimation && !afterStill) {
        ++layerCount;
        AddSprite(list, B_Levelentrancelayer, AssetName::LevelEntranceLayer(levelId, layerCount),
                  fmt::format("{}.Layer[{}]", owner, layerCount), "非动画分段");
      }
      afterStill = !sticker->HasAnimation;
    }
  }
}

}  // namespace

void CheckCollector::ParseIds(std::string_view raw, const std::function<void(int)>& take) {
  while (!raw.empty()) {
    // Without a further comma, find gives npos, which is cut down to the length so that the last
    // piece takes the rest. The same cap below keeps remove_prefix within the text. For "12,,x"
    // this takes 12, passes over the empty piece in silence and reports x.
    const size_t comma = std::min(raw.find(','), raw.size());
    const std::string_view piece = Trimmed(raw.substr(0, comma));
    raw.remove_prefix(std::min(comma + 1, raw.size()));
    if (const std::optional<int> id = ParseInteger(piece)) {
      take(*id);
    } else if (!piece.empty()) {
      report_.AppendIssue(fmt::format("[输入错误] '{}' 不是合法 ID，已跳过", piece));
    }
  }
}

// Gathers the levels placed directly, then those of each group, then those that a group's layers
// refer to. Duplicates are left to the caller, which filters them with AddOnce.
std::vector<int> CheckCollector::EnumerateLevelIdsOfChapter(const Chapter& chapter) {
  std::vector<int> ids;
  for (const LevelWithPos& slot : Extensions::GetAllLevels(chapter)) {
    if (slot.LevelId != kEmptySlot) ids.push_back(slot.LevelId);
  }
  for (const LevelGroupWithPos& entry : Extensions::GetAllLevelGroups(chapter)) {
    const LevelGroup* group = Quillory::TbLevelGroup().GetOrDefault(entry.LevelGroupId);
    // A group that is not in the table is left out without an issue.
    if (!group) continue;
    ids.insert(ids.end(), group->LevelIds.begin(), group->LevelIds.end());
    for (const LayerInLevelGroup* layer : group->LayerIds_Ref) {
      if (layer) ids.push_back(layer->LevelId);
    }
  }
  return ids;
}

std::optional<int> CheckCollector::TryLevelToChapterId(int levelId) {
  try {
    return Utility::LevelId2ChapterId(levelId);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void CheckCollector::CollectChecks(const ValidationQuery& query, CheckList& list) {
  std::vector<int> chapters;
  std::vector<int> levels;
  switch (query.mode) {
    case QueryMode::All:
      // These ids come straight from the tables, so they need no existence check, unlike the typed
      // ones below.
      for (const Chapter& chapter : Quillory::TbChapter().DataList()) chapters.push_back(chapter.ChapterId);
      for (const Level& level : Quillory::TbLevel().DataList()) levels.push_back(level.LevelId);
      break;
    case QueryMode::ByChapter:
      ParseIds(query.chapterIdsInput, [&](int id) {
        const Chapter* chapter = Quillory::TbChapter().GetOrDefault(id);
        if (!chapter) return report_.AppendIssue(fmt::format("[输入错误] Chapter[{}] 不存在", id));
        AddOnce(chapters, id);
        // Whether these levels exist is not checked here; CollectLevelChecks reports the ones that
        // do not.
        for (const int levelId : EnumerateLevelIdsOfChapter(*chapter)) AddOnce(levels, levelId);
      });
      break;
    case QueryMode::ByLevel:
      ParseIds(query.levelIdsInput, [&](int id) {
        if (!Quillory::TbLevel().GetOrDefault(id))
          return report_.AppendIssue(fmt::format("[输入错误] Level[{}] 不存在", id));
        AddOnce(levels, id);
        // A level brings its chapter along, but not the chapter's other levels. When the lookup
        // fails, the level is still checked by itself.
        if (const std::optional<int> chapterId = TryLevelToChapterId(id)) AddOnce(chapters, *chapterId);
      });
      break;
  }
  report_.AppendLine(fmt::format("待校验：chapters={}, levels={}", chapters.size(), levels.size()));

  // The try is inside the loop, so one bad record costs only the rest of its own checks. Items
  // that it had added before the exception stay in the list.
  const auto collectEach = [&](std::string_view kind, const std::vector<int>& ids, auto collect) {
    for (const int id : ids) {
      try {
        (this->*collect)(id, list);
      } catch (const std::exception& error) {
        report_.AppendIssue(fmt::format("[扫描错误] {}[{}] 收集异常: {}", kind, id, error.what()));
      }
    }
  };
  collectEach("Chapter", chapters, &CheckCollector::CollectChapterChecks);
  collectEach("Level", levels, &CheckCollector::CollectLevelChecks);
}

void CheckCollector::CollectChapterChecks(int chapterId, CheckList& list) {
  const Chapter* chapter = Quillory::TbChapter().GetOrDefault(chapterId);
  if (!chapter) return report_.AppendIssue(fmt::format("[配置错误] Chapter[{}] 不存在", chapterId));

  const std::string owner = fmt::format("[章节] Chapter[{}]", chapterId);
  // An irregular chapter has a background of its own. Others use the numbered placeholders, which
  // have no chapter id in their names, so the same six are listed again for each such chapter,
  // with that chapter as owner.
  if (Extensions::IsIrregular(*chapter)) {
    AddSprite(list, B_Chapterbg, AssetName::ChapterBg(chapterId), owner, kIrregularNote);
  } else {
    for (int slot = 1; slot <= kSlotsOnPage; ++slot) {
      AddSprite(list, B_Commingsoonhouse, AssetName::CommingSoonHouse(slot), owner,
                fmt::format("normal 章节空槽位 idx={}", slot));
    }
  }

  const ChapterDisplayConfig& display = chapter->ChapterDisplayConfig;
  AddSprite(list, B_Mode1selectlevelbgcloud, fmt::format("mode1_cloud_type{}_bg", display.BottomCloudType), owner,
            fmt::format("BottomCloudType={}", display.BottomCloudType));
  // Shared by all pages, so a cloud type counts once per chapter: pages with types 1, 2 and 2, 3
  // ask for the foregrounds 1, 2 and 3.
  std::vector<int> cloudTypes;
  for (const auto& page : display.TopCloudsWithPosition) {
    for (const ChapterTopCloudWithPosition& cloud : page) {
      if (!AddOnce(cloudTypes, cloud.CloudType)) continue;
      AddSprite(list, B_Mode1selectlevelfgcloud, fmt::format("mode1_cloud_type{}_fg", cloud.CloudType), owner,
                fmt::format("TopClouds CloudType={}", cloud.CloudType));
    }
  }
}

void CheckCollector::CollectLevelChecks(int levelId, CheckList& list) {
  const Level* level = Quillory::TbLevel().GetOrDefault(levelId);
  if (!level) return report_.AppendIssue(fmt::format("[配置错误] Level[{}] 不存在", levelId));

  const std::string inLevel = fmt::format("[局内] Level[{}]", levelId);
  AddSprite(list, B_Roombg, AssetName::RoomBg(levelId), inLevel, "全部关卡");
  if (level->HasForegroundCover) {
    AddSprite(list, B_Roombg, AssetName::RoomBgCover(levelId), inLevel, "HasForegroundCover=true");
  }
  if (level->HasPassLight) {
    AddSprite(list, B_Levelcompletelight, AssetName::LevelCompleteLight(levelId), inLevel, "HasPassLight=true");
  }
  // Counts the raw ids, not the resolved references, so a section whose reference is null still
  // needs its hint. Numbers start at 1, as part of the asset's name.
  for (int number = 1; number <= std::ssize(level->SectionIds); ++number) {
    AddSprite(list, B_Sectionhint, AssetName::HardModeHintAsset(levelId, number),
              fmt::format("{}.Section[{}]", inLevel, number), "困难模式提示（所有 section）");
  }

  const std::string onPage = fmt::format("[选关页] Level[{}]", levelId);
  AddSprite(list, B_Lockedlevelcover, AssetName::LockedLevelCover(levelId), onPage, "全部关卡");
  const std::optional<int> chapterId = TryLevelToChapterId(levelId);
  // Stays null when the level's chapter is unknown, and then the checks for irregular chapters are
  // skipped.
  const Chapter* chapter = chapterId ? Quillory::TbChapter().GetOrDefault(*chapterId) : nullptr;
  if (chapter && Extensions::IsIrregular(*chapter)) {
    AddSprite(list, B_Levelcover, AssetName::LevelCover(levelId), onPage, kIrregularNote);
    for (const auto effect :
         {AssetName::SelectedLevelCoverOutline, AssetName::SelectedLevelCoverBg, AssetName::SelectedLevelCoverGlow}) {
      AddSprite(list, B_Selectlevelcovereffect, effect(levelId), onPage, kIrregularNote);
    }
  }
  CollectLevelEntranceLayerChecks(*level, levelId, onPage, list);

  // Lives for one level: a sticker used twice in a level is listed once, but a sticker of two
  // levels is listed for both.
  Visited visited;
  for (int number = 0; const Section* section : level->SectionIds_Ref) {
    // Counted before the null test, so that a missing section does not shift the numbers of those
    // after it.
    ++number;
    if (!section) continue;
    const std::string label = fmt::format("Section[{}]({})", number, section->SectionId);
    for (const Sticker* sticker : section->StickerIds_Ref) {
      CollectStickerChecks(levelId, label, sticker, false, visited, list);
    }
  }
}

void CheckCollector::CollectStickerChecks(int levelId, const std::string& sectionLabel, const Sticker* sticker,
                                          bool fromBonus, Visited& visited, CheckList& list) {
  if (!sticker) {
    return report_.AppendIssue(
        fmt::format("[配置错误] Level[{}].{} 含 null sticker（StickerIds_Ref 解引用失败）", levelId, sectionLabel));
  }
  const std::string& id = sticker->StickerId;
  // The mark is set before the recursion, which ends cycles: if a leads to b and b back to a, the
  // keys are N:a, B:b and B:a, and the second B:b returns. The prefix keeps the two roles apart,
  // because a main sticker needs more animations than a bonus one.
  if (!visited.insert((fromBonus ? "B:" : "N:") + id).second) return;

  const std::string owner =
      fmt::format("{} Level[{}].{}.Sticker[{}]", fromBonus ? "[奖励贴纸]" : "[贴纸]", levelId, sectionLabel, id);
  AddSprite(list, B_Stickersolo, AssetName::StickerSoloAsset(id), owner, "全部 sticker");
  AddSprite(list, B_Stickersoloclickarea, AssetName::StickerSoloClickAreaAsset(id), owner, "全部 sticker");
  AddSprite(list, B_Stickerinscene, AssetName::StickerInSceneAsset(id), owner, "全部 sticker（粘贴特效）");
  if (sticker->HasColorHint) AddSprite(list, B_Colorhint, AssetName::ColorHintAsset(id), owner, "HasColorHint=true");
  if (sticker->HasAnimation) {
    std::vector<std::string> animations{"loop"};
    if (!fromBonus) animations.push_back("idle");
    AddSkeleton(list, B_Anim, AssetName::StickerInSceneAnimAsset(id), owner,
                fromBonus ? "奖励贴纸 HasAnimation=true" : "主贴纸 HasAnimation=true", std::move(animations));
  }

  // The two issues tell a missing interactable from one whose sticker is missing. Either way the
  // remaining surprises are still visited.
  for (const SurpriseInteractable* surprise : sticker->SurpriseInteractableIds_Ref) {
    if (!surprise) {
      report_.AppendIssue(owner + " 引用了不存在的 SurpriseInteractable");
    } else if (!surprise->StickerId_Ref) {
      report_.AppendIssue(fmt::format("{} 的 SurpriseInteractable[{}] 指向不存在的 Sticker[{}]", owner,
                                      surprise->InteractableId, surprise->StickerId));
    } else {
      // Everything reached from here counts as bonus, however deep, and keeps the section label of
      // the main sticker it started from.
      CollectStickerChecks(levelId, sectionLabel, surprise->StickerId_Ref, true, visited, list);
    }
  }
}
