/*
 * Sends account requests to a scripted server on the loopback address and checks three things: the
 * result code each call ends with, the tokens left in the cache, and the requests the server
 * noted. A test lines up replies with On before it awaits the calls that use them; replies go out
 * in turn and the last one repeats. TakeCalls empties the server's notes, so each check covers
 * just the calls since the one before. Calls such as GetLatestSaveAsync start when they are made
 * and finish while Await or the frame helpers run, which lets a test log out or cancel in between.
 */
#include "account/access_tokens.h"
#include "account/api_transport.h"
#include "account_test.h"
#include "engine/io/files.h"
#include "foundation/player_data_manager.h"

namespace {

using namespace NetworkManager;
using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Not;
using Reply = ScriptedServer::Reply;
using NetworkTest = ScriptedServerTest;

constexpr auto Data = ScriptedServer::Data;
constexpr const char* kLogin = "/v1/auth/taptap/login";
constexpr const char* kRefresh = "/v1/auth/refresh";
constexpr const char* kLatest = "/v1/saves/latest";

// The count is of copies, not bytes: a Chinese character takes three bytes in UTF-8, so 100 copies
// make 300 bytes.
std::string Repeated(std::string_view text, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += text;
  return whole;
}

TEST_F(NetworkTest, EveryAnswerBecomesAResult) {
  // A code in the body wins over the HTTP status, even with status 200. An empty code or an
  // unreadable body falls back to the status of a failed answer, as in http_500. With status 200,
  // JSON that holds neither data nor a code is malformed, while text that does not parse, or data
  // of the wrong type, is a parse_error.
  const std::pair<Reply, const char*> cases[] = {
      {{200, ""}, "malformed"},
      {{200, "null"}, "malformed"},
      {{200, R"({"success":false})"}, "malformed"},
      {{200, "<html>"}, "parse_error"},
      {Data(R"({"schema_version":"one"})"), "parse_error"},
      {{200, R"({"success":false,"error":{"code":"quota"}})"}, "quota"},
      {{503, R"({"error":{"code":"busy"}})"}, "busy"},
      {{500, R"({"error":{"code":""}})"}, "http_500"},
      {{502, "<html>"}, "http_502"},
  };
  for (const auto& [reply, code] : cases) {
    server.On(kLatest, {reply});
    EXPECT_EQ(Await(GetLatestSaveAsync()).ErrorCode, code) << reply.body;
  }
  // A null save is a success without data: the account simply has none yet, which a caller must
  // tell apart from a failure.
  server.On(kLatest, {Data("null")});
  const auto none = Await(GetLatestSaveAsync());
  EXPECT_TRUE(none.Ok && !none.Data);
  EXPECT_EQ(Await(GetLatestSaveAsync([] { return true; })).ErrorCode, "cancelled");
  EXPECT_EQ(Await(LoginAsync(ELoginType::None, "x")).ErrorCode, "invalid_login_type");
  // A request that never gets an HTTP answer has status 0, hence http_0.
  EXPECT_EQ(Await(DownloadBytesAsync("file:///etc/hostname")).ErrorCode, "http_0");
}

TEST_F(NetworkTest, ThreeCallsWithAnExpiredTokenCauseOneRefresh) {
  server.On(kLatest, {Data("null")});
  server.On(kRefresh, {Data(ScriptedServer::Tokens("2"))});
  // These two values pin the margin: a token with 31 s left is still sent as it is, and one with
  // 30 s left is refreshed first.
  Cache().AccessExpiresUtc = Time::Now() + 31s;
  EXPECT_TRUE(Await(GetLatestSaveAsync()).Ok);
  EXPECT_THAT(server.TakeCalls(), ElementsAre(FieldsAre(kLatest, "Bearer access-1", "")));

  Cache().AccessExpiresUtc = Time::Now() + 30s;
  // The braced list starts all three calls before the first is awaited, so they overlap and have
  // to share one refresh.
  for (const auto& call : {GetLatestSaveAsync(), GetLatestSaveAsync(), GetLatestSaveAsync()})
    EXPECT_TRUE(Await(call).Ok);
  const auto renewed = FieldsAre(kLatest, "Bearer access-2", "");
  // The refresh goes out without an Authorization header, and each waiting call then carries the
  // new token. A second refresh would show up here as an extra entry.
  EXPECT_THAT(server.TakeCalls(),
              ElementsAre(FieldsAre(kRefresh, "", R"({"refresh_token":"refresh-1"})"), renewed, renewed, renewed));
  // The accounts start anew, and refresh-2 must still be there: refresh-1 is spent, so losing its
  // successor would end the login.
  StartAccounts();
  EXPECT_EQ(Cache().RefreshToken, "refresh-2");
}

TEST_F(NetworkTest, ARefusedTokenIsRefreshedAndTriedOnceMore) {
  server.On(kRefresh, {Data(ScriptedServer::Tokens("2"))});
  // The refusal comes with status 200 and the code unauthorized in the body, which has to lead to
  // a refresh just as a 401 does. The retry takes the second reply.
  server.On("/v1/saves", {{200, R"({"error":{"code":"unauthorized"}})"}, Data(R"({"id":"s"})")});
  EXPECT_EQ(Await(UploadSaveAsync("pack", "save.gz", {})).Data.value().id, "s");
  EXPECT_EQ(server.TakeCalls().back().authorization, "Bearer access-2");

  // This reply repeats for ever, so the limit on retries shows in the count: the request, one
  // refresh, and the request once more make three calls. The second refusal is reported and the
  // login stays.
  server.On(kLatest, {{401, ""}});
  EXPECT_EQ(Await(GetLatestSaveAsync()).ErrorCode, "http_401");
  EXPECT_EQ(server.TakeCalls().size(), 3u);
  EXPECT_TRUE(LoginManager::HasServerLogin());
}

TEST_F(NetworkTest, AnUploadsRefreshesShareOneLimitWhileTheTransferKeepsItsOwn) {
  // The expired token puts a refresh in front of the upload, so the two held times below fall on
  // the refresh and then on the transfer.
  Cache().AccessExpiresUtc = Time::Now() - 1h;
  server.On(kRefresh, {ScriptedServer::Held(Data(ScriptedServer::Tokens("2")))});
  server.On("/v1/saves", {ScriptedServer::Held(Data(R"({"id":"s"})"))});
  const auto upload = UploadSaveAsync("pack", "save.gz", {});
  // Silent for less than its stall limit each time, it outlasts the limit of a small request.
  EXPECT_GT(AnswerHeldAfter(*this, server, {20, 25}, [&] { return upload.IsDone(); }), 45);
  EXPECT_TRUE(upload.Result().Ok);

  // Refused after its first refresh took 20 s, the upload has 10 s left for the second.
  Cache().AccessExpiresUtc = Time::Now() - 1h;
  // The 401 makes the upload refresh a second time. That answer is held for 15 s, but 20 of the 30
  // s for refreshes are gone, so the call ends at about 30 s and not at 35.
  server.On("/v1/saves", {{401, ""}});
  const auto refused = UploadSaveAsync("pack", "save.gz", {});
  EXPECT_NEAR(AnswerHeldAfter(*this, server, {20, 15}, [&] { return refused.IsDone(); }), 30, 1);
  EXPECT_EQ(refused.Result().ErrorCode, "http_0");
  // A refresh that ran out of time says nothing about the token, so the login is kept.
  EXPECT_TRUE(LoginManager::HasServerLogin());
}

// The server spends the refresh token once the refresh reaches it, so its answer must be kept whoever stops waiting.
TEST_F(NetworkTest, ACallerThatGivesUpOnASharedRefreshLeavesItToTheOthers) {
  for (const bool leaderGivesUp : {false, true}) {
    SCOPED_TRACE(leaderGivesUp ? "the leader gives up" : "a follower gives up");
    Cache().AccessToken.clear();
    // One good answer is followed by a refusal. If the refresh were sent again after the cancel,
    // it would get the 401 and log the player out, which the checks at the end of the round would
    // notice.
    server.On(kRefresh, {ScriptedServer::Held(Data(ScriptedServer::Tokens("2"))), {401, ""}});
    server.On("/v1/auth/session", {Data(R"({"user_id":"u1"})")});
    bool givesUp = false;
    // The lambda reads givesUp by reference, so setting it later cancels the call that is already
    // waiting.
    const Cancellation ct = [&] { return givesUp; };
    const auto first = GetSessionAsync(leaderGivesUp ? ct : Cancellation());
    const auto second = GetSessionAsync(leaderGivesUp ? Cancellation() : ct);
    const auto& quitter = leaderGivesUp ? first : second;
    const auto& stayer = leaderGivesUp ? second : first;
    {
      const OwnPace paced = PaceTheNetwork();  // the frame of the cancel does not wait for the held refresh
      CreepUntilHeld(*this, server);
      givesUp = true;
      // One frame has to be enough for the quitter to end, although the refresh it waits on is
      // still held.
      Frames(1);
      ASSERT_TRUE(quitter.IsDone());
      EXPECT_EQ(quitter.Result().ErrorCode, "cancelled");
      EXPECT_FALSE(stayer.IsDone());
    }
    LetHeldAnswersGo(server);
    EXPECT_TRUE(Await(stayer).Ok);
    EXPECT_EQ(Cache().RefreshToken, "refresh-2");
    EXPECT_TRUE(LoginManager::HasServerLogin());
  }
}

TEST_F(NetworkTest, OnlyARefusedOrExpiredRefreshTokenLogsOut) {
  Cache().AccessToken.clear();
  // None of these answers says that the refresh token was refused, so each must leave refresh-1 in
  // place for another try. The middle two lack the tokens, and the last lacks an expiry.
  const std::pair<Reply, const char*> harmless[] = {
      {{500, ""}, "http_500"},
      {Data("null"), "malformed"},
      {Data(R"({"access_token":"a"})"), "malformed"},
      {Data(R"({"access_token":"a","refresh_token":"r","refresh_expires_at":null})"), "no_expiry"}};
  for (const auto& [reply, code] : harmless) {
    server.On(kRefresh, {reply});
    EXPECT_EQ(Await(GetSessionAsync()).ErrorCode, code);
    EXPECT_EQ(Cache().RefreshToken, "refresh-1");
  }
  // A 401 to the refresh itself is a refusal and clears the login, so the next call finds no token
  // to try.
  server.On(kRefresh, {{401, ""}});
  EXPECT_EQ(Await(GetSessionAsync()).ErrorCode, "http_401");
  EXPECT_FALSE(LoginManager::IsSignedIn());
  EXPECT_EQ(Await(GetSessionAsync()).ErrorCode, "no_cached_token");

  SignIn();
  // The clock is put at the very moment of expiry, which already counts as expired.
  Time::SetDate(Cache().RefreshExpiresUtc);
  EXPECT_EQ(Await(GetSessionAsync()).ErrorCode, "refresh_expired");
  EXPECT_FALSE(LoginManager::IsSignedIn());
}

TEST_F(NetworkTest, ALoginAnswerThatCannotBeKeptIsAFailedLogin) {
  LoginManager::LogOut();
  const std::string tokens = ScriptedServer::Tokens("1");
  // Both helpers paste their arguments in as raw JSON, so that a case can pass null as well as a
  // quoted string.
  const auto withExpiries = [&](const std::string& access, const std::string& refresh) {
    return R"({"user_id":"u","tokens":{"access_token":"a","access_expires_at":)" + access +
           R"(,"refresh_token":"r","refresh_expires_at":)" + refresh + "}}";
  };
  const auto withUser = [&](const std::string& userId) {
    return R"({"user_id":)" + userId + R"(,"tokens":)" + tokens + "}";
  };
  // A login needs both tokens, an expiry that can be read for each, and a user id that can serve
  // as a folder name: not empty, at most 128 bytes, and free of control characters. The JSON
  // escapes in the last two cases decode to a line feed and to the control character U+0085.
  const std::pair<std::string, const char*> cases[] = {
      {"null", "malformed"},
      {R"({"user_id":"u"})", "malformed"},
      {withExpiries("null", "null"), "no_expiry"},
      {withExpiries(R"("2030-01-01T00:00:00Z")", "null"), "no_expiry"},
      {R"({"user_id":"u","tokens":{"access_token":"a","refresh_token":"r"}})", "no_expiry"},
      {withExpiries(R"("2030-01-01T00:00:00Z")", R"("next spring")"), "no_expiry"},
      {R"({"tokens":)" + tokens + "}", "invalid_user_id"},
      {withUser(R"("")"), "invalid_user_id"},
      {withUser('"' + std::string(129, 'u') + '"'), "invalid_user_id"},
      {withUser('"' + std::string(4000, 'u') + '"'), "invalid_user_id"},
      {withUser('"' + Repeated("存", 100) + '"'), "invalid_user_id"},  // 300 bytes: too long a folder name
      {withUser(R"("u\n1")"), "invalid_user_id"},
      {withUser(R"("u\u00851")"), "invalid_user_id"},
  };
  for (const auto& [data, code] : cases) {
    server.On(kLogin, {Data(data)});
    const auto result = Await(LoginAsync(ELoginType::Taptap, "x"));
    EXPECT_EQ(result.ErrorCode, code) << data;
    EXPECT_FALSE(result.Message.empty());
    // Joining the two strings checks in one step that neither was written.
    EXPECT_EQ(Cache().UserId + Cache().AccessToken, "");
    EXPECT_FALSE(LoginManager::HasServerLogin());
  }
  // 128 characters is the longest id accepted, against the 129 refused above.
  server.On(kLogin, {Data(withUser('"' + std::string(128, 'u') + '"'))});
  EXPECT_TRUE(Await(LoginAsync(ELoginType::Taptap, "x")).Ok);
  EXPECT_EQ(Cache().UserId, std::string(128, 'u'));
  // The longest id names a folder that holds a save, and so do its backups.
  PlayerDataManager::Load(Cache().UserId);
  PlayerDataManager::Save();
  PlayerDataManager::Flush();
  // The backup suffix adds 24 characters to the folder's name, so the limit on ids has to leave
  // room for it within what the file system takes as one name.
  const std::string folder = PlayerDataManager::CurrentAccountFolder();
  EXPECT_TRUE(Files::Exists(DataFolder() / folder / "PlayerData.es3"));
  EXPECT_NO_THROW(Files::CreateFolder(DataFolder() / (folder + "_20260601100000_9999_bak")));
}

TEST_F(NetworkTest, ALoginWithMonthFirstExpiriesLastsAcrossARestart) {
  server.On(kLogin, {Data(R"({"user_id":"u1","tokens":{"access_token":"a","access_expires_at":"06/01/2031 10:00:00",)"
                          R"("refresh_token":"r","refresh_expires_at":"6/1/2031 10:00:00 PM"}})")});
  ASSERT_TRUE(Await(LoginAsync(ELoginType::Taptap, "x")).Ok);
  // Read month first, 06/01 is 1 June and not 6 January, and 10:00:00 PM is 22:00.
  const Time::Date june = std::chrono::sys_days(2031y / 6 / 1);
  EXPECT_EQ(Cache().AccessExpiresUtc, june + 10h);
  EXPECT_EQ(Cache().RefreshExpiresUtc, june + 22h);
  StartAccounts();
  EXPECT_TRUE(Await(LoginManager::TryLoginSlient()));
}

TEST_F(NetworkTest, AnEmptyTextIsSentAsNull) {
  // The metadata is checked through the log, so the capture has to be in place before the upload
  // starts. Texts left empty become null, while a count of 0 stays 0.
  const LogCapture log;
  server.On("/v1/saves", {Data(R"({"id":"s"})")});
  ASSERT_TRUE(Await(UploadSaveAsync("pack", "save.gz", {.schema_version = 2})).Ok);
  EXPECT_THAT(
      log.lines,
      testing::Contains(HasSubstr(
          R"(meta={"schema_version":2,"latest_chapter":null,"cleared_level_count":0,"checksum_sha256":null})")));
}

TEST_F(NetworkTest, AnAnswerThatArrivesAfterALogoutWritesNothing) {
  server.On("/v1/auth/session", {Data(R"({"user_id":"u1"})")});
  server.On(kRefresh, {Data(ScriptedServer::Tokens("2"))});
  const auto login = LoginAsync(ELoginType::Taptap, "x");
  const auto session = GetSessionAsync();
  // The session call has already started with access-1. Without a token, the next call has to
  // begin with a refresh, so the logout also catches a refresh under way.
  Cache().AccessToken.clear();
  const auto refreshing = GetLatestSaveAsync();
  LoginManager::LogOut();

  EXPECT_EQ(Await(login).ErrorCode, "account_switched");
  EXPECT_EQ(Await(session).ErrorCode, "account_switched");
  EXPECT_EQ(Await(refreshing).ErrorCode, "account_switched");
  EXPECT_EQ(Cache().UserId + Cache().AccessToken + Cache().RefreshToken, "");
  EXPECT_FALSE(LoginManager::HasServerLogin());
}

TEST_F(NetworkTest, ANewAccountWaitsForTheOldOnesRefreshAndThenRefreshesItsOwn) {
  // The order matters: the old account's refresh takes the tokens named 2, and the new account's
  // takes those named 3.
  server.On(kRefresh, {Data(ScriptedServer::Tokens("2")), Data(ScriptedServer::Tokens("3"))});
  server.On(kLatest, {Data("null")});
  Cache().AccessToken.clear();
  const auto before = GetLatestSaveAsync();
  LoginManager::LogOut();
  Cache().UserId = "u2";  // as the next account's login leaves it
  Cache().RefreshToken = "refresh-next";
  Cache().RefreshExpiresUtc = Time::Now() + 24h;
  const auto after = GetLatestSaveAsync();

  EXPECT_EQ(Await(before).ErrorCode, "account_switched");
  EXPECT_TRUE(Await(after).Ok);
  // The old account's request for its save is never sent, and the second refresh starts after the
  // first with the new account's own token. Ending on refresh-3 shows that the late answer to the
  // first was not kept.
  EXPECT_THAT(server.TakeCalls(), ElementsAre(FieldsAre(kRefresh, "", R"({"refresh_token":"refresh-1"})"),
                                              FieldsAre(kRefresh, "", R"({"refresh_token":"refresh-next"})"),
                                              FieldsAre(kLatest, "Bearer access-3", "")));
  EXPECT_EQ(Cache().RefreshToken, "refresh-3");
}

TEST_F(NetworkTest, NoSecretReachesTheLog) {
  const LogCapture log;
  const std::string download = server.url + "/secret-path?key=secret-key";
  // The server itself repeats the secrets in its answers, so logging a failed answer's body would
  // show them as well.
  server.On(kLogin, {{400, "no such subject: secret-subject"}, ScriptedServer::Login()});
  server.On(kLatest, {Data(R"({"download_url":")" + download + R"("})"), {401, R"({"seen":"access-1"})"}});
  server.On(kRefresh, {{401, R"({"error":{"code":"unauthorized","message":"refresh-1 is spent"}})"}});
  for (int round = 0; round < 2; ++round) Await(LoginAsync(ELoginType::Taptap, "secret-subject"));
  EXPECT_EQ(Await(DownloadBytesAsync(download)).ErrorCode, "http_404");
  // A download goes to whatever address the save names, so it must not carry the account's token.
  EXPECT_EQ(server.TakeCalls().back().authorization, "");
  // The first round succeeds with the download address in its data. The second gets the 401, and
  // the refusal of its refresh forces the logout.
  for (int round = 0; round < 2; ++round) Await(GetLatestSaveAsync());

  // This line must be there first: it shows that the capture works and the logout was reached,
  // since the check for secrets would also pass on an empty log.
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("force logout")));
  for (const char* secret : {"secret", "access-1", "refresh-1"}) EXPECT_THAT(log.lines, Each(Not(HasSubstr(secret))));
}

TEST_F(NetworkTest, TlsWorksWithATrustedAuthorityAndNoOther) {
  const std::string trusted = DataFolder() / "ca.pem";
  const std::string other = DataFolder() / "other.pem";
  ScriptedServer secure(trusted);
  // This server is never asked anything. It is made for the file of its authority, which is valid
  // but did not sign the other server's certificate.
  const ScriptedServer stranger(other);
  secure.On(kLogin, {ScriptedServer::Login()});
  secure.On("/pack", {{200, "bytes"}});
  buildSettings.server_url = secure.url;

  for (const std::string& caFile : {std::string(), other}) {
    buildSettings.ca_file = caFile;
    StartAccounts();
    EXPECT_EQ(Await(LoginAsync(ELoginType::Taptap, "x")).ErrorCode, "http_0");
  }
  // The handshake fails before a request is sent, so not even the login's body reached the server.
  EXPECT_TRUE(secure.TakeCalls().empty());

  buildSettings.ca_file = trusted;
  SignIn();
  EXPECT_EQ(Await(DownloadBytesAsync(secure.url + "/pack")).Data, "bytes");
}

TEST_F(NetworkTest, OnlyAServerOnThisMachineMayLeadToIt) {
  server.On("/pack", {{200, "pack"}});
  EXPECT_EQ(Await(DownloadBytesAsync(server.url + "/pack")).Data, "pack");
  // The second address merely begins like a loopback one, and an empty setting counts as remote
  // too.
  for (const char* remote : {"https://example.invalid", "https://127.0.0.1.example.invalid/", ""}) {
    BuildSettings::Current().server_url = remote;
    // Emptied here so that the check below speaks of the refused download alone.
    server.TakeCalls();
    const auto refused = Await(DownloadBytesAsync(server.url + "/pack"));
    EXPECT_EQ(refused.ErrorCode, "http_0") << remote;
    EXPECT_THAT(refused.Message, HasSubstr("may not lead")) << remote;
    EXPECT_TRUE(server.TakeCalls().empty()) << remote;
    EXPECT_TRUE(RequestTo("GET", "https://example.org/", {}).awayFromThisMachine);
  }
  for (const char* local : {"http://localhost:1", "https://127.0.0.1/", "http://[::1]:1/"}) {
    BuildSettings::Current().server_url = local;
    EXPECT_FALSE(RequestTo("GET", "https://example.org/", {}).awayFromThisMachine) << local;
  }
}

TEST(ParseUtc, ReadsBothFormsWithZonesAndCountsAnythingElseAsExpired) {
  // Every text in the first list names this same moment: 18:00 at +08:00 and 04:30 at -05:30 are
  // both 10:00 UTC, and a text without a zone is read as UTC.
  const Time::Date ten = std::chrono::sys_days(2026y / 6 / 1) + 10h;
  for (const char* text :
       {"2026-06-01T10:00:00Z", "2026-06-01 10:00:00", "2026-06-01T18:00:00.123456+08:00", "2026-06-01T04:30-0530",
        "06/01/2026 10:00:00", "6/1/2026 10:00", "06/01/2026 10:00:00 AM", "6/1/2026 6:00:00 PM +08:00",
        "06/01/2026 10:00:00.1234567Z", "06/01/2026 04:30:00 -05:30"}) {
    EXPECT_EQ(ParseUtc(text), ten) << text;
  }
  // A date alone means midnight, and 12 AM is hour 0, not 12.
  EXPECT_EQ(ParseUtc("2026-06-01"), ten - 10h);
  EXPECT_EQ(ParseUtc("06/01/2026"), ten - 10h);
  EXPECT_EQ(ParseUtc("06/01/2026 12:00:00 AM"), ten - 10h);
  // A 64-bit count of nanoseconds since 1970 runs out in 2262, so a date this far off must not
  // wrap round into the past.
  EXPECT_GT(ParseUtc("9999-12-31T23:59:59Z"), ten);
  // Each text breaks one rule, such as a day that does not exist, hour 13 with PM, a year of two
  // digits or a stray last letter. The earliest possible date makes them count as long expired.
  for (const char* text :
       {"", "soon", "2026-02-30T10:00:00Z", "2026-06-01T25:00:00Z", "2026-06-01T10:00:00Zx", "02/30/2026 10:00:00",
        "13/01/2026", "06/01/26 10:00:00", "06/01/2026 13:00:00 PM", "06/01/2026 10:60:00", "06-01-2026 10:00:00"}) {
    EXPECT_EQ(ParseUtc(text), Time::Date::min()) << text;
  }
}

}  // namespace
