#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/json_fields.h"
#include "engine/io/json_value.h"

// What the game and its server say to each other, as docs/server.md describes it. Dates are texts.

namespace ApiPath {
inline constexpr const char* kTapTapLogin = "/v1/auth/taptap/login";
inline constexpr const char* kAppleLogin = "/v1/auth/apple/login";
inline constexpr const char* kRefresh = "/v1/auth/refresh";
inline constexpr const char* kSession = "/v1/auth/session";
inline constexpr const char* kLatestSave = "/v1/saves/latest";
inline constexpr const char* kSaves = "/v1/saves";
}  // namespace ApiPath

struct ApiError {
  /// The code for a token that is unknown or has expired.
  static constexpr const char* kUnauthorized = "unauthorized";
  /// The code for a file of the server's own that cannot be read. No retry helps until somebody mends it.
  static constexpr const char* kUnreadableFile = "unreadable_file";
  /// The code, with status 412, for an upload refused because the cloud no longer holds the save that it replaces.
  static constexpr const char* kSaveChanged = "save_changed";

  std::string code;
  std::string message;

  JSON_FIELDS(code, message)
};

/// The body of every answer but a download.
struct Envelope {
  JsonValue data;
  std::optional<ApiError> error;
  bool success = false;

  JSON_FIELDS(data, error, success)
};

struct LoginRequest {
  /// The player's id at the sign-in service. It is all that a login takes, so it is as secret as a token.
  std::string subject;

  JSON_FIELDS(subject)
};

struct TokenPair {
  bool IsComplete() const { return !access_token.empty() && !refresh_token.empty(); }

  std::string access_token;
  std::string access_expires_at;
  std::string refresh_token;
  std::string refresh_expires_at;

  JSON_FIELDS(access_token, access_expires_at, refresh_token, refresh_expires_at)
};

struct LoginResponse {
  std::string user_id;
  TokenPair tokens;

  JSON_FIELDS(user_id, tokens)
};

struct RefreshRequest {
  std::string refresh_token;

  JSON_FIELDS(refresh_token)
};

struct SessionResponse {
  std::string user_id;
  std::string access_expires_at;

  JSON_FIELDS(user_id, access_expires_at)
};

/// What an upload says about its file.
struct SaveMetadata {
  int schema_version = 0;
  /// The name of the level that was played last.
  std::string latest_chapter;
  int cleared_level_count = 0;
  std::string checksum_sha256;

  JSON_FIELDS(schema_version, latest_chapter, cleared_level_count, checksum_sha256)
};

/// The server's record of one cloud save.
struct SaveRecord {
  std::string id;
  std::string file_name;
  std::string content_type;
  std::int64_t content_length = 0;
  std::string checksum_sha256;
  std::string oss_etag;
  int schema_version = 0;
  std::string latest_chapter;
  int cleared_level_count = 0;
  std::string uploaded_at;
  /// Needs no token, so it is as secret as one.
  std::string download_url;
  std::string download_url_expires_at;

  JSON_FIELDS(id, file_name, content_type, content_length, checksum_sha256, oss_etag, schema_version, latest_chapter,
              cleared_level_count, uploaded_at, download_url, download_url_expires_at)
};
