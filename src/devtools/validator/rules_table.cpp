/*
 * Holds the text of the rules window, which DrawRulesWindow prints row by row. No check is derived
 * from it: the conditions that count are coded in CheckCollector, so a changed rule has to be
 * changed here as well.
 */
#include "devtools/validator/rules_table.h"

// The size is also in the header's declaration: a row too many does not compile, while a row too
// few leaves an empty one at the end. Rows are sorted by bundle, and a bundle with several kinds
// of asset has a row for each, such as the two of roombg. Adjacent literals are joined without a
// separator, so each piece must bring its own punctuation.
const std::array<RuleRow, 19> RulesTable{{
    {"anim",
     "section 内任意 Sticker.HasAnimation=true（含递归奖励贴纸）：校验 AssetName.StickerInSceneAnimAsset(stickerId)"
     "；资源必须能加载，source、atlas 及其 texture 必须完整，SkeletonData::Parse 不得抛出异常；"
     "主贴纸必须含 'idle' 和 'loop'，奖励贴纸仅需 'loop'"},
    {"chapterbg", "Chapter.IsIrregular()=true：校验 AssetName.ChapterBg(chapterId)"},
    {"colorhint",
     "section 内任意 Sticker.HasColorHint=true（含递归奖励贴纸）：校验 AssetName.ColorHintAsset(stickerId)"},
    {"commingsoonhouse",
     "!Chapter.IsIrregular()：对 idx=1..6 逐个校验 AssetName.CommingSoonHouse(idx)（normal 章节空槽位兜底图）"},
    {"levelcompletelight", "Level.HasPassLight=true：校验 AssetName.LevelCompleteLight(levelId)"},
    {"levelcover", "关卡所属章节 IsIrregular()=true：校验 AssetName.LevelCover(levelId)"},
    {"levelentrancelayer",
     "全部关卡：把 Level.SectionIds_Ref[*].StickerIds_Ref 顺序展平，连续 HasAnimation=false 段合并为 1 项；统计序列中 "
     "HasAnimation=false 项数为 layerCount，idx 从 1 递增，校验 AssetName.LevelEntranceLayer(levelId, idx)"},
    {"lockedlevelcover", "全部关卡：校验 AssetName.LockedLevelCover(levelId)"},
    {"mode1selectlevelbgcloud", "Chapter.ChapterDisplayConfig != null：校验 mode1_cloud_type{(int)BottomCloudType}_bg"},
    {"mode1selectlevelfgcloud",
     "Chapter.ChapterDisplayConfig != null：对 TopCloudsWithPosition 每页每个 cloudConf，校验 "
     "mode1_cloud_type{(int)cloudConf.CloudType}_fg，相同 type 去重"},
    {"roombg (RoomBg)", "全部关卡：校验 AssetName.RoomBg(levelId)"},
    {"roombg (RoomBgCover)", "Level.HasForegroundCover=true：校验 AssetName.RoomBgCover(levelId)"},
    {"sectionhint",
     "全部关卡：对 i=1..Level.SectionIds.Count 每个 section，校验 AssetName.HardModeHintAsset(levelId, i)"},
    {"selectlevelcovereffect (outline)",
     "关卡所属章节 IsIrregular()=true：校验 AssetName.SelectedLevelCoverOutline(levelId)"},
    {"selectlevelcovereffect (bg)", "关卡所属章节 IsIrregular()=true：校验 AssetName.SelectedLevelCoverBg(levelId)"},
    {"selectlevelcovereffect (glow)",
     "关卡所属章节 IsIrregular()=true：校验 AssetName.SelectedLevelCoverGlow(levelId)"},
    {"stickerinscene",
     "section 内任意 sticker（含递归奖励贴纸、不论 HasAnimation；粘贴特效会用到）：校验 "
     "AssetName.StickerInSceneAsset(stickerId)"},
    {"stickersolo", "section 内任意 sticker（含递归奖励贴纸）：校验 AssetName.StickerSoloAsset(stickerId)"},
    {"stickersoloclickarea",
     "section 内任意 sticker（含递归奖励贴纸）：校验 AssetName.StickerSoloClickAreaAsset(stickerId)"},
}};
