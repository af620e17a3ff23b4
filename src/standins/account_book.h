#pragma once

#include <map>
#include <vector>

#include "engine/core/time.h"
#include "standins/api_records.h"

/// The local server's users and their sessions, kept in one file. Of a subject or a token it keeps only the hash.
class AccountBook {
 public:
  static constexpr std::chrono::hours kAccessLife{1};
  static constexpr std::chrono::days kRefreshLife{90};

  /// Throws `UnreadableFile` when the file is there but lacks a part of what it holds, and a `std::system_error` when
  /// it cannot be opened. The file is never written over then.
  explicit AccountBook(std::string path);

  /// A subject that is new to the sign-in service becomes a new user.
  LoginResponse LogIn(const std::string& service, const std::string& subject, Time::Date now);
  /// Trades a live refresh token for a new pair. The old pair stops working.
  std::optional<TokenPair> Refresh(const std::string& refreshToken, Time::Date now);
  /// Whose live access token this is.
  std::optional<SessionResponse> Check(const std::string& accessToken, Time::Date now) const;

 private:
  struct Session {
    std::string userId;
    std::string accessHash;
    std::string refreshHash;
    Time::Date issued;
    Json::UnknownKeys unknownKeys{};

    JSON_FIELDS(userId, accessHash, refreshHash, issued)
  };
  struct Pages {
    std::map<std::string, std::string> userIdBySubjectHash;
    std::vector<Session> sessions;
    Json::UnknownKeys unknownKeys{};

    JSON_FIELDS(userIdBySubjectHash, sessions)
  };

  /// Adds a session to the changed pages, which count only once they are on the disk.
  TokenPair Issue(Pages changed, const std::string& userId, Time::Date now);

  std::string path_;
  Pages pages_;
};
