#pragma once

#include <array>
#include <string>

#include "engine/core/geometry.h"

/// The constants that several modes share.
namespace GlobalConfiguration {

/// Art pixels to the canvas unit.
inline constexpr float StickerSizeRatio = 1.69f;

/// The tutorial level, and the sticker that it asks for first.
inline constexpr int GuideLevelId = 10055;
inline constexpr const char* GuideStickerId = "10055-4";
/// The cell in which the unpacking tutorial wants the first item of the box.
inline constexpr Vec3Int Mode2GuideStickerTargetPos{0, 35, 10};
/// Completing this chapter unlocks the decorate mode.
inline constexpr int UnlockCustomModeChapterId = 1001;

/// The size of a room's picture, in art pixels.
inline constexpr int RoomSizeX = 1290;
inline constexpr int RoomSizeY = 1824;

/// The greatest height of the sticker tray, and the least height that the scene keeps above it, in canvas units.
inline constexpr float MaxStickerSoloAreaSizeY = 800;
inline constexpr float MinRemainStickerInSceneArea = 1320;

/// The loading hints of each mode, shown in turn.
inline constexpr std::array DayDreamHint{
    "如果发现贴纸放错了顺序\n可以点击场景中的贴纸把它撤回",
    "【设置】中可以切换难度\n可以选择是否要求层级顺序",
    "双指放大或缩小场景，单指移动场景",
    "轻松难度无需按层级顺序拼贴，可在【设置】中切换",
    "标准难度下，如果不希望灰色提示消失，\n可以在【设置】中设为始终显示",
};
inline constexpr std::array UnPackHint{
    "已经放置的物品也可以再次移动或旋转", "在清洁阶段中\n不同类型的脏污需要使用对应的工具来清理",
    "不知道如何摆放时，可以查看参考图",   "已经过关的关卡可以重新调整摆放",
    "清扫阶段找不到目标时，可以使用提示",
};

/// Set by the hidden gesture of the settings screen.
bool& InGameGMUnlocked();

/// The questionnaire's address and the number of the community's chat group, from the build settings.
const std::string& SurveyUrl();
const std::string& QQ();

}  // namespace GlobalConfiguration

/// Where this build is distributed.
namespace GameEnv {
inline constexpr std::string_view Channel = "taptap";
inline constexpr std::string_view Platform = "android";
}  // namespace GameEnv
