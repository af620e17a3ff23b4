/*
 * Turns game actions into analytics events and passes them to the client and to the listeners of
 * Captured. The track functions gather their properties, partly from the level log in the save,
 * and go through AddEventTrack, which adds the user id, logs the event and hands it to Capture.
 * The client exists only after Init; until then events still reach the listeners. ReportBug takes
 * a path of its own, because it has to wait for the delivery.
 */
#include "foundation/event_track_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/io/base64.h"
#include "engine/io/gzip.h"
#include "engine/io/save_file.h"
#include "engine/net/analytics_client.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"

namespace EventTrackManager {
namespace {

struct State {
  // Empty until Init, so each use tests it first.
  std::optional<AnalyticsClient> client;
  Event<const std::string&, const JsonObject&> captured;
  bool enableLog = true;
};

std::optional<AnalyticsClient>& Client() { return RunState<State>().client; }

void Capture(const std::string& name, const JsonObject& properties) {
  if (Client()) Client()->Capture(name, properties);
  Captured().Raise(name, properties);
}

// Refers to the log inside the save, so a count raised through it is part of what the next Save
// writes.
PlayerLevelLogData& SelectedLevelLog() { return PlayerDataManager::playerGameData().GetLevelLogData(); }

}  // namespace

Task<> Init() {
  const BuildSettings& settings = BuildSettings::Current();
  // Calling Init again replaces the client. The reference stays good only while this one is in
  // place.
  AnalyticsClient& client = Client().emplace(AnalyticsClient::Config{settings.analytics_key, settings.analytics_host});
  client.Register("app_name", "Quillory");
  client.Register("platform", Platform);
  client.Register("system", Application::Platform());
  client.Register("version", Application::Version());
  // The client is the owner of this subscription. The event is sent when the game comes back from
  // a pause, not when it goes into one.
  Application::PauseChanged().Register(client, [](bool paused) {
    if (!paused) AddEventTrack("EventEnterGame", {{"is_new_user", false}});
  });
  co_return;
}

Task<> Identify(std::string userId) {
  if (Client() && !userId.empty()) Client()->Identify(userId);
  co_return;
}

void AddEventTrack(const std::string& eventName, const JsonObject& properties) {
  // The player data may not be loaded yet; an event sent then, or with an empty id in the save,
  // carries "unknown".
  const std::string userId = PlayerDataManager::IsLoaded() ? PlayerDataManager::playerGameData().userId : "";
  JsonObject all{{"user_id", userId.empty() ? "unknown" : userId}};
  for (const JsonMember& property : properties) {
    // The list already holds "user_id", so a caller that passes that key throws as well. This
    // happens before anything is logged or sent.
    if (std::ranges::count(all, property.key, &JsonMember::key) > 0) {
      throw std::invalid_argument(fmt::format("{} has the property \"{}\" twice", eventName, property.key));
    }
    all.push_back(property);
  }
  Log(fmt::format("[EventTrack] {} {}", eventName, DictToString(all)));
  Capture("Sticker" + eventName, all);
}

std::string SelectedLevelText() {
  const int levelId = PlayerDataManager::selectedLevelId();
  return fmt::format("{}-{}", Utility::LevelId2ChapterId(levelId), levelId);
}

// The count is raised before it is reported: a stored 2 is sent as 3 and saved as 3.
void AddEnterLevelTrack() {
  AddEventTrack("EventEnterLevel",
                {{"level_id", SelectedLevelText()}, {"enter_count", ++SelectedLevelLog().enter_count}});
  PlayerDataManager::Save();
}

// The timestamp is the one stored in the level's log, whereas the adjustment events take the
// current time.
void AddEnterUnpackLevelTrack() {
  PlayerLevelLogData& log = SelectedLevelLog();
  AddEventTrack("EventEnterUnpackLevel",
                {{"level_id", SelectedLevelText()}, {"timestamp", log.timeStamp}, {"enter_count", ++log.enter_count}});
  PlayerDataManager::Save();
}

// Only reads the adjustment count. Raising it is left to the caller, and nothing is saved here.
void AddEnterAdjustmentTrack() {
  AddEventTrack("EventEnterAdjustment", {{"level_id", SelectedLevelText()},
                                         {"enter_count", SelectedLevelLog().enter_adjustment_count},
                                         {"timestamp", Time::UnixMilliseconds()}});
}

void AddCompleteAdjustmentTrack() {
  const UnpackModeAdjustmentLogData& visit = SelectedLevelLog().unpackModeAdjustmentLogData;
  AddEventTrack("EventCompleteAdjustment", {{"level_id", SelectedLevelText()},
                                            {"timestamp", Time::UnixMilliseconds()},
                                            {"edit_mode", visit.edit_mode},
                                            {"sticker_placement", visit.sticker_placement},
                                            {"editsticker_rotate_mode", visit.sticker_rotate}});
}

void AddUnpackGuideTrack(int step) {
  // Pairs of a tutorial step and the action number sent for it: step 5 is sent as action 3, while
  // step 4 has no pair and sends nothing.
  constexpr std::pair<int, int> kActionOfStep[] = {{2, 1}, {3, 2}, {5, 3}};
  for (const auto& [reportedStep, action] : kActionOfStep) {
    if (step == reportedStep) AddEventTrack("EventUnpackGuide", {{"action", action}});
  }
}

// Packs the save in three stages: serialized, compressed, then encoded as text so that it fits in
// a JSON property. The logged sizes show what each stage does to it.
Task<bool> ReportBug() {
  const Bytes raw = SaveFile::Serialize(PlayerDataManager::PlayerDataKey, PlayerDataManager::playerGameData());
  const Bytes compressed = Gzip::Compress(raw);
  const std::string text = Base64::Encode(compressed);
  Log(fmt::format("[ReportBug] rawBytes = {} bytes", raw.size()));
  Log(fmt::format("[ReportBug] gzipBytes = {} bytes", compressed.size()));
  // Base64 text is plain ASCII, so one number serves for both characters and bytes.
  Log(fmt::format("[ReportBug] base64Length = {0} chars (~{0} bytes)", text.size()));
  const std::string event = "bug_save_upload";
  const JsonObject properties{{"save_b64_gzip", text}};
  // Raised directly, since Capture would also send the event through the client. The name has no
  // "Sticker" in front, unlike those from AddEventTrack.
  Captured().Raise(event, properties);
  // Without a client the result is false and no delivery is tried. The name and properties are
  // locals of the coroutine, so they outlive the wait.
  co_return Client() && co_await Client()->Deliver(event, properties);
}

Event<const std::string&, const JsonObject&>& Captured() { return RunState<State>().captured; }

bool& EnableLog() { return RunState<State>().enableLog; }

void Log(const std::string& message) {
  // The leading :: reaches the engine's Log, because Log alone means this function here.
  if (EnableLog()) ::Log::Write(LogLevel::Info, message);
}

std::string DictToString(const JsonObject& properties) {
  std::string text;
  for (const JsonMember& member : properties)
    text += fmt::format("{}{}={}", text.empty() ? "" : ", ", member.key, member.value.ToString());
  return text;
}

Task<> SendToTaptap(std::string, JsonObject) { co_await NextFrame(); }

}  // namespace EventTrackManager
