#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/io/json_value.h"

/// Sends the game's analytics events.
///
/// The login and the guides stand above this folder, so the start sequence connects them: a server login to `Identify`,
/// and the steps of "UnpackModeGuide" to `AddUnpackGuideTrack`.
namespace EventTrackManager {

inline constexpr const char* Platform = "steam";

/// Sets the client up from the build settings. Events before it go to the log and `Captured` only.
Task<> Init();
/// Makes later events belong to this server user. An empty id is ignored.
Task<> Identify(std::string userId);

/// Captures "Sticker" + `eventName`, with the save's "user_id" ahead of the properties. A repeated key throws.
void AddEventTrack(const std::string& eventName, const JsonObject& properties = {});

/// The selected level as events name it: its chapter's id and its own, joined by "-".
std::string SelectedLevelText();
/// The events of the selected level. The first two count the entry in its log.
void AddEnterLevelTrack();
void AddEnterUnpackLevelTrack();
void AddEnterAdjustmentTrack();
void AddCompleteAdjustmentTrack();
/// Takes the step that the unpacking tutorial has reached. Only some steps are reported.
void AddUnpackGuideTrack(int step);

/// Uploads the whole save, compressed, and tells whether it arrived.
Task<bool> ReportBug();

/// Raised with the full name and the properties of every event, whether or not there is a service to send it to.
Event<const std::string&, const JsonObject&>& Captured();

bool& EnableLog();
void Log(const std::string& message);
/// Such as "level_id=1001-3, enter_count=2".
std::string DictToString(const JsonObject& properties);

/// Sends nothing, and ends in the next frame.
Task<> SendToTaptap(std::string path, JsonObject properties);

}  // namespace EventTrackManager
