/*
 * Runs the local server through the game's own network calls and, where a test needs a status or a
 * token of its choice, through raw requests. The fixture signs in first, so each test begins with
 * an account and its tokens in AccountCacheStore. Time is moved by stepping the clock, and
 * StartAccounts begins a new run on the same data folder, so what the server wrote to its files is
 * read back.
 */
#include "standins/local_server.h"

#include "account/account_cache_store.h"
#include "account/network_manager.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/net/http.h"
#include "foundation/event_track_manager.h"
#include "support/game_test.h"

namespace {

using namespace NetworkManager;
using testing::HasSubstr;
using testing::Not;

class LocalServerTest : public GameTest {
 protected:
  LocalServerTest() { SignIn(); }

  // Goes around NetworkManager, which would send its own token and could renew it. Only the status
  // is kept.
  int Get(const std::string& path, const std::string& token) {
    return Await(Http::Send({.url = Url() + path, .headers = {{"Authorization", "Bearer " + token}}})).status;
  }
  int Post(const std::string& path, const std::string& body) {
    const HttpRequest request{
        .method = "POST", .url = Url() + path, .headers = {{"Content-Type", "application/json"}}, .body = body};
    return Await(Http::Send(request)).status;
  }
  int Refresh(const std::string& token) { return Post("/v1/auth/refresh", Json::Write(RefreshRequest{token})); }
  static std::string Url() { return BuildSettings::Current().server_url; }
};

TEST_F(LocalServerTest, TokensExpireRotateAndAreKeptOnlyAsHashes) {
  // A copy, because the store's tokens are replaced below while the old ones are still needed.
  const AccountCacheData first = AccountCacheStore::Data();
  const std::string book = Files::Read(DataFolder() / "local_server/accounts.json");
  for (const std::string& secret : {first.AccessToken, first.RefreshToken, first.LastThirdPartyId}) {
    EXPECT_THAT(book, Not(HasSubstr(secret)));
  }
  EXPECT_EQ(Get("/v1/auth/session", first.AccessToken), 200);
  // The two kinds of token are not interchangeable: neither is accepted in the other's place.
  EXPECT_EQ(Get("/v1/auth/session", first.RefreshToken), 401);
  EXPECT_EQ(Refresh(first.AccessToken), 401);

  Step(2 * 3600);
  EXPECT_EQ(Get("/v1/auth/session", first.AccessToken), 401);
  // The access token has run out, so this call succeeds only by renewing it. That uses up the
  // first refresh token, as the next line shows.
  EXPECT_TRUE(Await(GetSessionAsync()).Ok);
  EXPECT_EQ(Refresh(first.RefreshToken), 401);

  Step(91 * 24 * 3600);
  // The store is read again to get the renewed token, so the refusal comes from its age and not
  // from its having been used.
  EXPECT_EQ(Refresh(AccountCacheStore::Data().RefreshToken), 401);
  for (const char* body : {"{", "{}", "[]"}) EXPECT_EQ(Post("/v1/auth/apple/login", body), 400) << body;
}

TEST_F(LocalServerTest, EachAccountGetsItsOwnLatestSaveAndNoOther) {
  // With no replaced save given, an upload has no condition, and the second may follow the first.
  for (const char* pack : {"older", "newer"}) ASSERT_TRUE(Await(UploadSaveAsync(pack, "../save.gz", {})).Ok);
  SignIn("somebody else");
  const auto none = Await(GetLatestSaveAsync());
  // An account without a save gets a successful answer with no data, not an error.
  EXPECT_TRUE(none.Ok && !none.Data);
  EXPECT_EQ(Get("/v1/saves/latest", ""), 401);

  SignIn();
  const std::string address = Await(GetLatestSaveAsync()).Data.value().download_url;
  EXPECT_EQ(Await(DownloadBytesAsync(address)).Data, "newer");
  // One more character spoils the address, and an hour spoils it unchanged.
  EXPECT_EQ(Await(DownloadBytesAsync(address + "0")).ErrorCode, "http_403");
  Step(3600);
  EXPECT_EQ(Await(DownloadBytesAsync(address)).ErrorCode, "http_403");
}

TEST_F(LocalServerTest, AnUploadIsStoredOnlyWhileTheCloudHoldsTheSaveThatItReplaces) {
  const auto upload = [&](const char* pack, ReplacedSave replaces) {
    return Await(UploadSaveAsync(pack, "save.gz", {}, {}, {}, replaces));
  };
  // Nothing is stored yet, so naming a save to replace is refused just as a wrong name would be.
  EXPECT_EQ(upload("first", {"unknown"}).ErrorCode, ApiError::kSaveChanged);
  const auto first = upload("first", {});
  ASSERT_TRUE(first.Ok) << first.ErrorCode;
  // An empty ReplacedSave means that no save is expected, which stopped being true with the upload
  // above.
  EXPECT_EQ(upload("another first", {}).ErrorCode, ApiError::kSaveChanged);
  const auto second = upload("second", {first.Data.value().id});
  ASSERT_TRUE(second.Ok) << second.ErrorCode;
  // The first save was current once, but the cloud now holds the second. The download below shows
  // that the refused packs left no trace.
  EXPECT_EQ(upload("late", {first.Data.value().id}).ErrorCode, ApiError::kSaveChanged);
  EXPECT_EQ(Await(DownloadBytesAsync(Await(GetLatestSaveAsync()).Data.value().download_url)).Data, "second");
}

TEST_F(LocalServerTest, AnalyticsGoIntoACappedFileUnderTheUsersId) {
  const std::string file = DataFolder() / "local_server/analytics.jsonl";
  StartAccounts();
  Await(EventTrackManager::Init());
  ASSERT_TRUE(Await(LoginManager::TryLoginSlient()));
  const std::string userId = AccountCacheStore::Data().UserId;
  EventTrackManager::AddEventTrack("EventLastWord", {});
  // Beginning a new run ends the old one, by which time the event has to be in the file.
  StartAccounts();
  EXPECT_THAT(Files::Read(file), testing::AllOf(HasSubstr("EventLastWord"), HasSubstr(userId)));

  // Half the cap plus 14 characters of JSON around it, so two batches cannot fit together. Both
  // are still answered with 200.
  const std::string batch = R"({"batch":[")" + std::string(LocalServer::kAnalyticsCap / 2, 'x') + R"("]})";
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Post("/batch/", batch), 200);
  EXPECT_LE(std::filesystem::file_size(file), LocalServer::kAnalyticsCap);
}

TEST_F(LocalServerTest, ASignInFileOfTheWrongShapeIsLeftAloneAndItsAccountStaysReachable) {
  const std::string userId = AccountCacheStore::Data().UserId;
  LoginManager::LogOut();
  for (const char* name : {"local_sign_in.json", "local_server/accounts.json"}) {
    const std::string path = DataFolder() / name;
    const std::string kept = Files::Read(path);
    for (const char* wrong : {"{}", "[]", "null", R"({"sessions":[]})", R"({"idByName":{}})"}) {
      // Written before the accounts start, so that the new run is the one that meets it.
      Files::Write(path, wrong);
      StartAccounts();
      EXPECT_FALSE(Await(LoginManager::Login(ELoginType::Taptap))) << name << " " << wrong;
      EXPECT_EQ(Files::Read(path), wrong) << name;
      LoginManager::LogOut();
    }
    // With the right contents back, the same user id must return. A new one would mean that the
    // failed logins had replaced the account.
    Files::Write(path, kept);
    SignIn();
    EXPECT_EQ(AccountCacheStore::Data().UserId, userId) << name;
    LoginManager::LogOut();
  }
}

}  // namespace
