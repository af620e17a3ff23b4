/*
 * Reads the server's toggles and keeps them in a cache that is saved with the player data.
 */
#include "foundation/feature_toggle_data.h"

#include "engine/io/json.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"

RespStickerToggle RespStickerToggle::FromJson(std::string_view json) { return Json::Parse<RespStickerToggle>(json); }

const JsonValue& FeatureToggleData::GetValue(const std::string& key) {
  // An unknown key is inserted as null, so asking for it adds an entry to the cache.
  JsonValue& value = _cache[key];
  if (key == kShouldShowUpcoming && !value.As<bool>()) value = GameEnv::Channel != "ios";
  return value;
}

Subscription FeatureToggleData::RegisterOnCacheUpdateEvent(Lifetime owner,
                                                           std::function<void(const std::string&)> handler) {
  return _cacheUpdatedEvent.Register(std::move(owner), std::move(handler));
}

void FeatureToggleData::UpdateCache(const RespStickerToggle& response) {
  const JsonValue now = response.FeatureToggles.ShouldShowUpcoming;
  // The new value is in place before the event, so handlers that read it see the change. A null
  // before means nothing was cached, and no event is raised.
  const JsonValue before = std::exchange(_cache[kShouldShowUpcoming], now);
  if (!before.IsNull() && before != now) _cacheUpdatedEvent.Raise(kShouldShowUpcoming);
  PlayerDataManager::Save();
}
