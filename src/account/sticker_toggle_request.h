#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"

namespace StickerDataModel {

/// Asks the server which features to show; `RespStickerToggle` is the answer. No endpoint takes it yet.
struct ReqStickerToggle {
  static ReqStickerToggle FromJson(std::string_view json) { return Json::Parse<ReqStickerToggle>(json); }
  std::string ToJson() const { return Json::Write(*this); }

  std::optional<std::string> Channel;
  std::optional<std::string> ClientId;
  std::optional<std::string> Platform;
  std::optional<std::string> UserId;
  std::optional<std::string> Version;

  JSON_FIELDS_AS("channel, client_id, platform, user_id, version", Channel, ClientId, Platform, UserId, Version)
};

}  // namespace StickerDataModel
