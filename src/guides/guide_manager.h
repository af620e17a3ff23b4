#pragma once

#include <functional>
#include <string_view>

#include "engine/core/event.h"

/// Knows which tutorials are running and at which step, and tells those who follow them.
///
/// The levels start, advance and complete the guides. Whether one has been seen is for them to record in the save.
namespace GuideManager {

inline constexpr std::string_view BluePrintGuide = "BluePrintGuide";
inline constexpr std::string_view LayerIntro1Guide = "LayerIntro1Guide";
inline constexpr std::string_view RevertWarningStickerGuide = "RevertWarningStickerGuide";
inline constexpr std::string_view RevertAllWarningStickerGuide = "RevertAllWarningStickerGuide";
inline constexpr std::string_view DayDreamModeLossPrevStickerGuide = "DayDreamModeLossPrevStickerGuide";
inline constexpr std::string_view MultitouchGuide = "MultitouchGuide";
inline constexpr std::string_view CleanModeGuide = "CleanModeGuide";
inline constexpr std::string_view UnpackModeGuide = "UnpackModeGuide";
inline constexpr std::string_view Mode2IncorrectRoomItemPosGuide = "Mode2IncorrectRoomItemPosGuide";

/// Starts at step 0, which is not announced. Throws when the guide is running.
void StartGuide(std::string_view guideName);
void CompleteGuide(std::string_view guideName);
/// Completes every guide and takes their overlays down. A level calls it as it closes.
void EndAllGuides();

bool InGuide(std::string_view guideName);
bool InStep(std::string_view guideName, int step);

/// These do nothing to a guide that is not running.
void RunNextStep(std::string_view guideName);
void RunPrevStep(std::string_view guideName);
void RunNextStepIfInStep(std::string_view guideName, int step);
void RunPrevStepIfInStep(std::string_view guideName, int step);

using StepCallback = std::function<void(int oldStep, int newStep)>;

/// Follows the guide whenever it runs, now or later.
Subscription Register(Lifetime owner, std::string_view guideName, StepCallback callback);
/// Also calls back at once when the guide is running, with its step as both the old and the new one.
Subscription RegisterWithInitValue(Lifetime owner, std::string_view guideName, StepCallback callback);

/// Each shows its tutorial once per save, when a collage level is open in a difficulty that needs it.
bool TryShowLayerIntro2Guide();
bool TryShowBluePrintGuide();

}  // namespace GuideManager
