/*
 * Issues, renews and checks token pairs for the local server's users. Each change is made on a
 * copy of the pages, written to the file, and only then taken over in memory, so a write that
 * throws leaves the book as it was. `Check` reads memory alone.
 */
#include "standins/account_book.h"

#include <algorithm>

#include "engine/core/iso_date.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "standins/whole_record.h"

namespace {
constexpr int kTokenBytes = 32;
constexpr int kUserIdBytes = 8;
}  // namespace

AccountBook::AccountBook(std::string path) : path_(std::move(path)) {
  if (Files::Exists(path_)) pages_ = ReadFileWith(path_, ReadWholeRecord<Pages>);
}

LoginResponse AccountBook::LogIn(const std::string& service, const std::string& subject, Time::Date now) {
  Pages changed = pages_;
  // The service is part of the hash, so the same subject at two services makes two users.
  const std::string subjectHash = Crypto::Sha256Hex(service + ":" + subject);
  // `try_emplace` keeps the id of a known subject and drops the fresh random one.
  const std::string userId =
      changed.userIdBySubjectHash.try_emplace(subjectHash, Crypto::RandomHex(kUserIdBytes)).first->second;
  return {userId, Issue(std::move(changed), userId, now)};
}

std::optional<TokenPair> AccountBook::Refresh(const std::string& refreshToken, Time::Date now) {
  Pages changed = pages_;
  const auto session = std::ranges::find(changed.sessions, Crypto::Sha256Hex(refreshToken), &Session::refreshHash);
  // The moment of expiry already counts as expired.
  if (session == changed.sessions.end() || now >= session->issued + kRefreshLife) return std::nullopt;
  // Copied first, as the erasure destroys the session.
  const std::string userId = session->userId;
  changed.sessions.erase(session);
  return Issue(std::move(changed), userId, now);
}

std::optional<SessionResponse> AccountBook::Check(const std::string& accessToken, Time::Date now) const {
  const auto session = std::ranges::find(pages_.sessions, Crypto::Sha256Hex(accessToken), &Session::accessHash);
  if (session == pages_.sessions.end() || now >= session->issued + kAccessLife) return std::nullopt;
  return SessionResponse{session->userId, IsoDate::Format(session->issued + kAccessLife)};
}

TokenPair AccountBook::Issue(Pages changed, const std::string& userId, Time::Date now) {
  const TokenPair tokens{Crypto::RandomHex(kTokenBytes), IsoDate::Format(now + kAccessLife),
                         Crypto::RandomHex(kTokenBytes), IsoDate::Format(now + kRefreshLife)};
  // Goes by the refresh life, the longer one: a session whose access token has expired can still
  // be renewed.
  std::erase_if(changed.sessions, [&](const Session& session) { return now >= session.issued + kRefreshLife; });
  changed.sessions.push_back(
      {userId, Crypto::Sha256Hex(tokens.access_token), Crypto::Sha256Hex(tokens.refresh_token), now});
  // Only hashes are written, so the plain tokens exist just in the returned pair.
  Files::Write(path_, Json::Write(changed), Files::Access::OwnerOnly);
  pages_ = std::move(changed);
  return tokens;
}
