#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/io/json_fields.h"
#include "engine/io/json_value.h"

struct FeatureToggles {
  bool ShouldShowUpcoming = false;

  JSON_FIELDS_AS("should_show_upcoming", ShouldShowUpcoming)
};

/// The server's answer about the feature toggles.
struct RespStickerToggle {
  static RespStickerToggle FromJson(std::string_view json);

  ::FeatureToggles FeatureToggles;

  JSON_FIELDS_AS("feature_toggles", FeatureToggles)
};

/// The feature toggles as the server last gave them, kept in the save.
class FeatureToggleData {
 public:
  /// Whether content that is still to come is shown.
  static constexpr const char* kShouldShowUpcoming = "should_show_upcoming";

  /// A toggle that is not cached, or is cached with a value of the wrong type, takes its default first. An unknown
  /// toggle's default is null.
  const JsonValue& GetValue(const std::string& key);
  bool ShouldShowUpcoming() { return GetValue(kShouldShowUpcoming) == true; }

  /// The handler hears the key of a cached toggle whose value has changed.
  Subscription RegisterOnCacheUpdateEvent(Lifetime owner, std::function<void(const std::string&)> handler);
  void UpdateCache(const RespStickerToggle& response);

 private:
  std::map<std::string, JsonValue> _cache;
  Event<const std::string&> _cacheUpdatedEvent;

 public:
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(_cache)
};
