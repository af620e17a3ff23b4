/*
 * Checks cloud saves from the bytes of a pack up to the panel that a player taps. The first tests
 * pack and unpack folders directly; the later ones go through the panel, mostly by Transfer, and
 * compare whole folders before and after, so that a changed or stray file shows. CloudSaveTest
 * writes the server's replies itself, and Offer puts a record and its pack there before it opens
 * the panel. Where timing matters, replies are held or sent in pieces while the test moves the
 * game's clock.
 */
#include "cloud_save_test.h"

#include <map>
#include <random>
#include <regex>
#include <set>

#include "account/api_transport.h"
#include "account/cloud_save_pack.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/json.h"
#include "standins/local_server.h"

namespace {

using namespace CloudSavePack;
using namespace std::string_literals;
using testing::HasSubstr;
using Folder = std::map<std::string, Bytes>;

// Maps names to bytes, so two folders are equal when both agree, whatever order the files are
// listed in.
Folder Contents(const std::string& path) {
  Folder files;
  for (const std::string& name : Files::List(path)) files[name] = Files::Read(path + "/" + name);
  return files;
}

// The lowest byte comes first: 14 in a width of 4 gives 0E 00 00 00. The width must not exceed the
// size of size_t, as a longer shift is undefined.
Bytes LittleEndian(size_t value, size_t width) {
  Bytes bytes;
  for (size_t i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// An entry is the name's length in 4 bytes, the name, the content's length in 8 bytes and the
// content. The lengths written here are true, so a damaged entry has to be cut short or written by
// hand.
Bytes Entry(const std::string& name, const Bytes& content) {
  return LittleEndian(name.size(), 4) + name + LittleEndian(content.size(), 8) + content;
}

TEST(CloudSavePack, HoldsTheSaveFilesEndToEnd) {
  const TempFolder folder;
  Files::Write(folder.Path() / "PlayerData.es3", "abc");
  Files::Write(folder.Path() / "DecoratePreview_3.png", "picture");
  // The picture stays out of the pack. 0x0E is 14, the length of "PlayerData.es3", and the suffix
  // s keeps the null bytes, at which a plain literal would end.
  EXPECT_EQ(Gzip::Decompress(PackAccountFolderToGzip(folder.Path())), "\x0E\0\0\0PlayerData.es3\3\0\0\0\0\0\0\0abc"s);
}

TEST(CloudSavePack, NoNameLeavesTheFolderAndDamageIsAnError) {
  const TempFolder root;
  const std::string folder = root.Path() / "account";
  // Slashes and backslashes both cut the path, so "../a" and "/x/a" come down to the same file and
  // the later entry wins. The two bytes at the end are too few for a length and are passed over.
  UnpackGzipToFolder(Gzip::Compress(Entry("../a", "old") + Entry("..\\b", "") + Entry("/x/a", "new") + "\1\1"), folder);
  EXPECT_EQ(Contents(folder), (Folder{{"a", "new"}, {"b", ""}}));

  // The bytes 1 and 4 read as 1 + 4 * 256 = 1025, and eight bytes of FF as -1. The entry "c" with
  // "content" has 4 + 1 + 8 + 7 = 20 bytes, so a cut at 16 falls in its content; the empty one has
  // 13, and a cut at 7 falls in the length of the content.
  const std::pair<Bytes, const char*> damaged[] = {
      {Entry("", "x"), "invalid name length: 0"},
      {"\1\4\0\0"s, "invalid name length: 1025"},
      {"\1\0\0\0a"s + Bytes(8, '\xFF'), "invalid content length: -1"},
      {Entry("c", "content").substr(0, 16), "unexpected EOF in gzip body"},
      {Entry("c", "").substr(0, 7), "unexpected EOF"},
      {Entry("x/..", ""), "no file name"},
      {Entry("..\0c"s, ""), "no file name"},
  };
  for (const auto& [entries, reason] : damaged) {
    EXPECT_THAT([&] { UnpackGzipToFolder(Gzip::Compress(entries), folder); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
  }
  // The limit itself passes and one more fails. The entries share one name, so it is entries that
  // are counted, not different files.
  Bytes full;
  for (size_t i = 0; i < kMostEntries; ++i) full += Entry("f", "");
  Bytes unpacked;
  EXPECT_EQ(ReadPack(Gzip::Compress(full), unpacked).size(), kMostEntries);
  EXPECT_THAT([&] { ReadPack(Gzip::Compress(full + Entry("f", "")), unpacked); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("more than 4096 entries")));

  // A gzip stream ends with the length of its content in 4 bytes. Without them the content is all
  // there, but the stream is not whole and must be refused.
  const Bytes whole = Gzip::Compress(Entry("c", "content"));
  EXPECT_ANY_THROW(UnpackGzipToFolder(whole.substr(0, whole.size() - 4), folder));
  // The root holds no file of its own, so no ".." has climbed out of the account folder.
  EXPECT_TRUE(Files::List(root.Path()).empty());
}

/// Gives the result line, once the panel takes touches again.
std::string Transfer(GamePlayer& player, const char* button) {
  player.Tap(button);
  player.Tap("btnConfirm");
  // The upload button is gone while a transfer runs in either direction, so its return marks the
  // end of a download too.
  player.WaitUntil([] { return Player::TryFind("btnLocal2Server") != nullptr; });
  player.WaitFor("btnLocal2Server");
  return TextOf("txtSyncResult");
}

TEST(CloudSave, TravelsFromOneDataFolderToAnotherByteForByte) {
  const TempFolder serverFolder;
  std::optional<LocalServer> server;
  const auto signIn = [&](GamePlayer& player) {
    // Each player gets a new server on the same folder, so the second one can find the upload only
    // through what the first server stored there. The shared union id makes both the same person.
    server.emplace(serverFolder.Path(), Time::Now());
    player.buildSettings.server_url = server->Url();
    player.signIn.heldUnionId = "the same person";
    player.SignIn();
    player.Frames();
    OpenPanel(player);
  };

  Folder uploaded;
  {
    // The scope ends the first game before the second starts. Only the server's folder and the
    // copy in `uploaded` outlast it.
    GamePlayer first;
    signIn(first);
    EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");
    EXPECT_FALSE(Player::Find<Button>("btnServer2Local").IsInteractable());
    // A null byte, a byte that is not valid UTF-8, a line end and two dashes are what handling the
    // file as text or as part of a form could alter.
    Files::Write(AccountFolder(first) + "/DecorateSave_1.es3", "\0\xFF\r\n--"s);
    PlayerDataManager::playerGameData().UpdateLevelDataOnFirstTimeEnter(10055);
    PlayerDataManager::playerGameData().GetLevelData(10055).levelStatus = LevelStatus::Completed;
    EXPECT_THAT(Transfer(first, "btnLocal2Server"), HasSubstr("已成功将本地存档上传到云端！"));
    uploaded = Contents(AccountFolder(first));
  }

  GamePlayer second;
  signIn(second);
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡：1 个"));
  second.Tap("btnServer2Local");
  second.Screenshot("cloud-save-question");
  second.Tap("btnCancel");
  // Read after the question was cancelled and right before the real download, so it is what the
  // single backup must hold further down.
  const Folder before = Contents(AccountFolder(second));
  EXPECT_THAT(Transfer(second, "btnServer2Local"), HasSubstr("已成功将云端存档下载到本地！"));
  second.ScreenshotEveryShape("cloud-save");

  EXPECT_EQ(Contents(AccountFolder(second)), uploaded);
  EXPECT_EQ(PlayerDataManager::playerGameData().lastPlayedLevelId, 10055);
  EXPECT_THAT(TextOf("txtLocalInfo"), HasSubstr("已通关卡：1 个"));
  std::vector<Folder> backups;
  for (const std::string& name : Files::ListFolders(second.DataFolder())) {
    if (name.ends_with("_bak")) backups.push_back(Contents(second.DataFolder() / name));
  }
  EXPECT_THAT(backups, testing::ElementsAre(before));
  second.Tap("btnClose");
  EXPECT_TRUE(Panels::AllOpen().empty());
}

class CloudSaveTest : public CloudPanelTest {
 protected:
  // With null for its data the cloud counts as empty, until a test sets another reply.
  CloudSaveTest() { server.On("/v1/saves/latest", {ScriptedServer::Data("null")}); }

  void Offer(ScriptedServer::Reply pack, SaveRecord record = {}) {
    // A record that brings its own address keeps it, which lets a case point to a host that cannot
    // be reached.
    if (record.download_url.empty()) record.download_url = server.url + "/pack";
    server.On("/v1/saves/latest", {ScriptedServer::Data(Json::Write(record))});
    server.On("/pack", {std::move(pack)});
    OpenPanel(*this);
  }

  /// A good pack with this many collage works besides the player's save.
  Bytes PackWithWorks(size_t count, size_t size) const {
    // Works on the unpacked entries, so that the result is again one gzip stream. The player's
    // save counts as well: 300 works make 301 entries.
    Bytes entries = Gzip::Decompress(goodPack);
    for (size_t i = 0; i < count; ++i) entries += Entry(fmt::format("DecorateSave_{}.es3", i), Bytes(size, '{'));
    return Gzip::Compress(entries);
  }

  // The smallest pack that is accepted. Its completeGuide is the mark by which tests tell that a
  // download has reached the save in memory.
  const Bytes goodPack = Gzip::Compress(Entry("PlayerData.es3", R"({"data":{"completeGuide":true}})"));
};

TEST_F(CloudSaveTest, EveryFailedDownloadLeavesTheLocalSaveAsItWas) {
  // The cases follow a download through its steps: the status, the connection, the checksum, then
  // the unpacking. A stream without its last byte, an entry without a name, a pack without
  // PlayerData.es3 and one whose PlayerData.es3 is no whole JSON all end with the same code.
  const struct {
    ScriptedServer::Reply pack;
    SaveRecord record;
    std::string code;
  } cases[] = {
      {{403, ""}, {}, "http_403"},
      {{200, goodPack}, {.download_url = "http://example.invalid/pack"}, "http_0"},
      {{200, goodPack}, {.checksum_sha256 = ComputeSha256Hex("other")}, "checksum_mismatch"},
      {{200, goodPack.substr(0, goodPack.size() - 1)}, {}, "unpack_failed"},
      {{200, Gzip::Compress(Gzip::Decompress(goodPack) + Entry("", ""))}, {}, "unpack_failed"},
      {{200, Gzip::Compress(Entry("DecorateSave_1.es3", "{}"))}, {}, "unpack_failed"},
      {{200, Gzip::Compress(Entry("PlayerData.es3", "{"))}, {}, "unpack_failed"},
  };
  Frames();
  const Folder before = Contents(AccountFolder(*this));
  const std::vector<std::string> foldersBefore = Files::ListFolders(DataFolder());
  for (const auto& [pack, record, code] : cases) {
    Offer(pack, record);
    EXPECT_EQ(Transfer(*this, "btnServer2Local"), "存档同步失败：" + code);
    EXPECT_EQ(Contents(AccountFolder(*this)), before) << code;
    // Neither a backup nor a half-unpacked folder may stay behind after a failure.
    EXPECT_EQ(Files::ListFolders(DataFolder()), foldersBefore) << code;
  }
  Screenshot("cloud-save-failure");

  // A version one above the game's own is turned down with a toast, so the result line stays
  // empty.
  Offer({200, goodPack}, {.schema_version = Save().versionInt + 1});
  EXPECT_EQ(Transfer(*this, "btnServer2Local"), "");
  EXPECT_EQ(Find<Text>("txtToastContent").GetText(), "该云存档来自更新版本的游戏，\n请更新游戏后再下载");
  EXPECT_EQ(Contents(AccountFolder(*this)), before);
}

TEST_F(CloudSaveTest, BackupsStayInTheOrderTheyWereMadeWhateverTheClockSays) {
  using namespace std::chrono_literals;
  std::string checksum = ComputeSha256Hex(goodPack);
  // A checksum in capitals must match as well, and so must a schema version equal to the game's
  // own pass.
  for (char& digit : checksum) digit = std::toupper(digit);
  Offer({200, goodPack}, {.checksum_sha256 = checksum, .schema_version = Save().versionInt});
  const std::string account = PlayerDataManager::CurrentAccountFolder();
  // Left by an earlier build, which named its backups by the clock: one of them when the clock ran far ahead.
  for (const char* time : {"29991231235959", "20200101000000_2"}) {
    Files::Write(DataFolder() / fmt::format("{}_{}_bak", account, time) / "before.txt", "earlier build");
  }
  // This name also begins with the account's name and an underscore, but belongs to the account
  // whose name goes on with "_7". Clearing old backups by the prefix alone would take it too.
  const std::string otherAccount = DataFolder() / (account + "_7_20200101000000_bak");
  Files::Write(otherAccount + "/before.txt", "another account");

  const Time::Date start = Time::Now();
  // Twice in one second, then the clock goes back an hour and a day, and forward again.
  const Time::Date clocks[] = {start, start, start - 1h, start - 24h, start - 24h, start};
  // Reads the marker in each backup of this account. A multiset is used so that two backups with
  // the same marker would show as two.
  const auto kept = [&] {
    std::multiset<Bytes> backups;
    for (const std::string& name : Files::ListFolders(DataFolder())) {
      if (name.starts_with(account + "_") && name.ends_with("_bak") && DataFolder() / name != otherAccount)
        backups.insert(Files::Read(DataFolder() / name / "before.txt"));
    }
    return backups;
  };
  for (size_t i = 0; i < std::size(clocks); ++i) {
    Time::SetDate(clocks[i]);
    // The number is put into the local save before download i, so the backup made by that download
    // can be told by it.
    Files::Write(AccountFolder(*this) + "/before.txt", std::to_string(i));
    EXPECT_THAT(Transfer(*this, "btnServer2Local"), HasSubstr("已成功")) << i;
    EXPECT_TRUE(kept().contains(std::to_string(i))) << "the backup just made is gone after download " << i;
    // The download must have set the flag. Setting it back lets the next round prove its own
    // download, and makes the save differ from the cloud's again.
    EXPECT_TRUE(std::exchange(Save().completeGuide, false));
    PlayerDataManager::Save();
  }
  // Three backups are kept, the ones made last. Numbers 3 and 4 were made with the clock a day
  // back, and still outlive 0 and 1 and the old folder named for the year 2999.
  EXPECT_EQ(kept(), (std::multiset<Bytes>{"3", "4", "5"}));
  EXPECT_EQ(Files::Read(otherAccount + "/before.txt"), "another account");
}

TEST_F(CloudSaveTest, DownloadingTheSameCloudSaveAgainKeepsThePlayersOwnEarlierProgress) {
  Save().lastPlayedLevelId = 10055;
  PlayerDataManager::Save();
  Frames();
  const Folder own = Contents(AccountFolder(*this));
  // As an upload carries it: the save of another run, with the id that it was given there.
  Offer({200, Gzip::Compress(Entry("PlayerData.es3", R"({"data":{"userId":"cloud","completeGuide":true}})"))});
  // Four downloads are more than the three backups that are kept, so a new backup of the same
  // cloud save each time would push out the player's own.
  for (int i = 0; i < 4; ++i) EXPECT_THAT(Transfer(*this, "btnServer2Local"), HasSubstr("已成功")) << i;
  Frames();
  const Folder cloud = Contents(AccountFolder(*this));
  std::multiset<std::string> backups;
  for (const std::string& name : Files::ListFolders(DataFolder())) {
    if (!name.ends_with("_bak")) continue;
    const Folder backup = Contents(DataFolder() / name);
    // A backup that is neither of the two goes in under its folder's name, so that a failure tells
    // which one it is.
    backups.insert(backup == own ? "own" : backup == cloud ? "cloud" : name);
  }
  EXPECT_EQ(backups, (std::multiset<std::string>{"own", "cloud"}));
}

TEST_F(CloudSaveTest, ALargePackIsWrittenOverSeveralFramesAndOneTooLargeIsRefusedUnwritten) {
  Frames();
  const Folder before = Contents(AccountFolder(*this));
  const std::string incoming = AccountFolder(*this) + ".download";
  // The flag is set from a callback that runs every frame, so it can turn true only if the
  // unpacked save is on disk while the game goes on.
  bool wroteAcrossFrames = false;
  const Subscription watch = Time::EveryFrame().Register(
      Lifetime::WholeRun(), [&] { wroteAcrossFrames |= Files::Exists(incoming + "/PlayerData.es3"); });
  // More entries than a folder can hold, and more bytes than a save can hold, sent as a small stream.
  for (const Bytes& pack : {PackWithWorks(kMostEntries, 0), PackWithWorks(1, kLargestContent)}) {
    // Both packs are just over a limit: 4096 works and the player's save make 4097 entries, and a
    // work of the largest size comes on top of that save.
    Offer({200, pack});
    EXPECT_EQ(Transfer(*this, "btnServer2Local"), "存档同步失败：unpack_failed");
    EXPECT_EQ(Contents(AccountFolder(*this)), before);
    // The refusal has to come before the first file, not after a part has been written.
    EXPECT_FALSE(wroteAcrossFrames);
  }

  constexpr size_t kWorks = 300;
  Offer({200, PackWithWorks(kWorks, 1000)});
  EXPECT_THAT(Transfer(*this, "btnServer2Local"), HasSubstr("已成功"));
  EXPECT_TRUE(wroteAcrossFrames);
  // The works, and PlayerData.es3 as the one more.
  EXPECT_EQ(Files::List(AccountFolder(*this), kSaveSuffix).size(), kWorks + 1);
}

TEST_F(CloudSaveTest, ADownloadCutShortWhileItIsWrittenLeavesNothingBesideTheSaveAtTheNextStart) {
  Frames();
  const Folder before = Contents(AccountFolder(*this));
  const std::vector<std::string> foldersBefore = Files::ListFolders(DataFolder());
  Bytes entries = Gzip::Decompress(goodPack);
  for (int i = 0; i < 1000; ++i) entries += Entry(fmt::format("DecorateSave_{}.es3", i), Bytes(1000, '{'));
  Offer({200, Gzip::Compress(entries)});
  Tap("btnServer2Local");
  Tap("btnConfirm");
  const std::string unpacked = AccountFolder(*this) + ".download";
  WaitUntil([&] { return Files::Exists(unpacked + "/PlayerData.es3"); });
  // If the transfer were already over, the rest would pass without having interrupted anything.
  ASSERT_FALSE(TryFind("btnLocal2Server")) << "the pack was written whole before the game could stop";

  // Signing in again plays the next start, at which the half-written folder has to go while the
  // old save stays.
  SignIn();
  EXPECT_EQ(Files::ListFolders(DataFolder()), foldersBefore);
  EXPECT_EQ(Contents(AccountFolder(*this)), before);
}

TEST_F(CloudSaveTest, ADripAfterAnnouncingTheLargestPackShowsHowFarItHasComeAndEndsAtATap) {
  using namespace std::chrono_literals;
  Frames();
  const Folder before = Contents(AccountFolder(*this));
  const std::vector<std::string> foldersBefore = Files::ListFolders(DataFolder());
  // Each piece waits until the test lets it go, and none goes after the cancel: a frame that held on to the
  // transfer until its next piece came would never end.
  Offer(ScriptedServer::Paced({200, Bytes(kLargestPack, 'x')}, 4096));
  const OwnPace paced = StartPacedTransfer("btnServer2Local");
  EXPECT_FALSE(TryFind("btnCancelTransfer"));  // a quick transfer only shows its spinner
  DripUntil([] { return TryFind("btnCancelTransfer") && TextOf("txtTransferred").ends_with(" / 32.0 MB"); }, 0.1);
  EXPECT_THAT(TextOf("txtTransferred"), testing::MatchesRegex("已下载 [0-9]+ KB / 32.0 MB"));
  ScreenshotEveryShape("cloud-save-download-progress");

  // Both clocks are read, as the cancel has to take effect within a second of the game's time and
  // of real time, with no further piece let go.
  const double tapped = Time::UnscaledElapsed();
  const auto tappedReally = std::chrono::steady_clock::now();
  Tap("btnCancelTransfer");
  WaitFor("btnLocal2Server");
  EXPECT_LT(Time::UnscaledElapsed() - tapped, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - tappedReally, 1s);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已取消下载，本地存档保持不变"));
  Screenshot("cloud-save-cancelled");
  EXPECT_EQ(Contents(AccountFolder(*this)), before);
  EXPECT_EQ(Files::ListFolders(DataFolder()), foldersBefore);
  server.LetPieceGo();                                        // which finds the request gone, and ends the drip
  WaitUntil([&] { return server.DripsUnderWay() == 0; }, 1);  // the server has seen the request end

  // The back key stops an upload that waits for the cloud's answer before it is sent, and then closes the panel.
  server.On("/v1/saves/latest", {ScriptedServer::Held(ScriptedServer::Data("null"))});
  // Empties the list of calls, so that the check at the end sees the requests of this upload
  // alone.
  server.TakeCalls();
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  CreepUntilHeld(*this, server);
  PaceUntil([] { return TryFind("btnCancelTransfer") && TextOf("txtTransferred") == "正在确认云端存档..."; }, 1);
  Input::Feed::Key("Escape");
  PaceUntil([] { return TryFind("btnLocal2Server") != nullptr; }, 1);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已取消上传"));
  Input::Feed::Key("Escape");
  Frames();
  EXPECT_TRUE(Panels::AllOpen().empty());
  for (const ScriptedServer::Call& call : server.TakeCalls()) EXPECT_NE(call.path, "/v1/saves");
  server.Release();
}

TEST_F(CloudSaveTest, ACancelWhileALargePackIsWrittenLeavesTheOldSaveWholeAndNothingBesideIt) {
  Frames();
  const Folder before = Contents(AccountFolder(*this));
  const std::vector<std::string> foldersBefore = Files::ListFolders(DataFolder());
  const std::string incoming = AccountFolder(*this) + ".download/PlayerData.es3";
  // One work fewer than the limit, so that with the player's save the pack has the most entries
  // that are accepted and takes long to write.
  Offer({200, PackWithWorks(kMostEntries - 1, 100)});
  const OwnFrames hurried =
      FramesOf(2.5);  // the cancel button shows within a few frames of the writing, which takes many
  Tap("btnServer2Local");
  Tap("btnConfirm");
  WaitFor("btnCancelTransfer");
  // The cancel waits for the first file on disk, so that it falls into the writing and not into
  // the download.
  WaitUntil([&] { return Files::Exists(incoming); });
  Tap("btnCancelTransfer");
  WaitFor("btnLocal2Server");
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已取消下载"));
  EXPECT_EQ(Contents(AccountFolder(*this)), before);
  EXPECT_EQ(Files::ListFolders(DataFolder()), foldersBefore);
  // The save in memory must not have taken over anything from the pack either.
  EXPECT_FALSE(Save().completeGuide);

  // Closing the panel midway stops it just the same.
  Tap("btnServer2Local");
  Tap("btnConfirm");
  WaitUntil([&] { return Files::Exists(incoming); });
  Tap("btnClose");
  Frames(2);
  EXPECT_TRUE(Panels::AllOpen().empty());
  WaitUntil([&] { return Files::ListFolders(DataFolder()) == foldersBefore; });  // the writer stops before a file
  EXPECT_EQ(Contents(AccountFolder(*this)), before);
}

TEST_F(CloudSaveTest, OnceAPackHasComeTheLineCountsItsFilesAsTheyAreWritten) {
  // A thousand small files: the pack comes in one poll, and writing it takes a while.
  constexpr size_t kFiles = 1001;
  const Bytes pack = PackWithWorks(kFiles - 1, 100);
  Offer({200, pack});
  const OwnFrames hurried = FramesOf(2.5);  // the detail shows in the first frame
  Tap("btnServer2Local");
  Tap("btnConfirm");
  // Nothing before the answer, then what came, then the files written.
  const std::string lines[] = {"已下载 0 KB", fmt::format("已下载 {0} KB / {0} KB", (pack.size() + 1023) / 1024)};
  const std::regex writing(fmt::format("正在写入存档 ([0-9]+) / {}", kFiles));
  size_t stage = 0;
  size_t written = 0;
  bool isPictured = false;
  // The condition does the checking while the wait polls it, and turns true once the line is gone
  // and the transfer is over. A line seen in passing must fit the stage reached so far; a stage
  // may be missed but not come back.
  WaitUntil([&] {
    if (!TryFind("txtTransferred")) return !IsInProgress();
    const std::string line = TextOf("txtTransferred");
    const Node* fill = TryFind("imgProgressFill");
    // A share of -1 means that there is no bar.
    const float share = fill ? fill->AnchorMax().x : -1;
    if (std::smatch match; std::regex_match(line, match, writing)) {
      EXPECT_GE(std::stoul(match[1]), written) << line;
      written = std::stoul(match[1]);
      EXPECT_FLOAT_EQ(share, static_cast<float>(written) / kFiles) << line;
      // Takes one picture, between 500 and 1000 of the 1001 files. The comma expression gives true
      // after the screenshot, so later polls skip it.
      if (!isPictured && written >= kFiles / 2 && written < kFiles)
        isPictured = (Screenshot("cloud-save-writing"), true);
      // One past the last of `lines`, so a download line that showed up after the writing had
      // begun would fail the check below.
      stage = std::size(lines);
    } else {
      const auto* found = std::ranges::find(lines, line);
      EXPECT_TRUE(found != std::end(lines) && found - lines >= static_cast<ptrdiff_t>(stage)) << line;
      stage = found - lines;
      // Before the first bytes there is no bar, and once the pack has come it is full.
      EXPECT_FLOAT_EQ(share, stage == 0 ? -1 : 1) << line;
    }
    return false;
  });
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将云端存档下载到本地！"));
  EXPECT_TRUE(isPictured) << "the writing was never seen between its middle and its end";
  EXPECT_EQ(Files::List(AccountFolder(*this), kSaveSuffix).size(), kFiles);
}

TEST_F(CloudSaveTest, ASlowDownloadComesThroughAsLongAsItKeepsMoving) {
  using namespace std::chrono_literals;
  // 2.4 MB that do not compress, sent 8000 bytes at a time, each after 0.4 or 0.49 s of the game's time: 20,000 bytes a
  // second with the size announced, about 16 KiB/s without.
  std::mt19937 noise(7);
  // The fixed seed gives the same bytes in each run. As they do not compress, the pack is about as
  // large as the work itself.
  Bytes works(2'400'000, '\0');
  for (char& byte : works) byte = static_cast<char>(noise());
  const Bytes pack = Gzip::Compress(Gzip::Decompress(goodPack) + Entry("DecorateSave_1.es3", works));
  // Some 300 pieces take about 120 s at 0.4 s each and 147 s at 0.49 s, both beyond the 105 s
  // asked for below.
  for (const auto& [announcesSize, secondsPerPiece] : {std::pair{true, 0.4}, std::pair{false, 0.49}}) {
    ScriptedServer::Reply reply = ScriptedServer::Paced({.body = pack}, 8000);
    reply.announcesSize = announcesSize;
    Offer(reply);
    const OwnPace paced = StartPacedTransfer("btnServer2Local");
    const double start = Time::UnscaledElapsed();
    DripUntil([&] { return Time::UnscaledElapsed() - start > 60; }, secondsPerPiece);
    // 2,400,000 bytes are 2.29 MB of 1024 * 1024, shown as 2.3. The total can be shown only when
    // the server has announced it.
    EXPECT_EQ(TextOf("txtTransferred").ends_with(" / 2.3 MB"), announcesSize) << TextOf("txtTransferred");
    if (announcesSize) Screenshot("cloud-save-download-halfway");
    DripUntil([] { return !IsInProgress(); }, secondsPerPiece);
    EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将云端存档下载到本地！")) << announcesSize;
    // Longer than a floor of 32 KiB/s allowed: 30 s and as long again as the size announced or received needs.
    EXPECT_GT(Time::UnscaledElapsed() - start, 105) << announcesSize;
    EXPECT_EQ(Files::Read(AccountFolder(*this) + "/DecorateSave_1.es3"), works);
  }
}

TEST_F(CloudSaveTest, ADripThatNeverFallsSilentEndsAtTheTimeLimitOfItsKind) {
  using namespace std::chrono_literals;
  // The latest save's record is small: it has 30 s, however it moves.
  server.On("/v1/saves/latest", {ScriptedServer::Paced({200, Bytes(1000, ' ')}, 1)});
  {
    const OwnPace paced = PaceTheNetwork();
    Panels::Open<QuilloryUI::CloudSaveFilePanel>(UILayer::PopUp);
    const double opened = Time::UnscaledElapsed();
    // A thousand bytes at a quarter of a second each would take 250 s, so an end near 30 s comes
    // from the limit and not from the reply.
    DripUntil([] { return TextOf("txtCloudInfo") != "加载中..."; }, 0.25);
    EXPECT_NEAR(Time::UnscaledElapsed() - opened, 30, 1);
    EXPECT_EQ(TextOf("txtCloudInfo"), "读取失败：http_0");
    Tap("btnClose");
  }

  // A pack has as long as the largest one needs on a weak link. Here each 12 s of the game's time waits, in real
  // time, for the next kilobyte to show, so that the drip is never silent for long however busy the machine is. What
  // shows may be a frame late: two steps stay within the 30 s of silence.
  constexpr double kStep = 12;
  Offer({200, Bytes(kLargestPack, 'x'), 5ms, 1024});
  const OwnPace paced = StartPacedTransfer("btnServer2Local");
  const double start = Time::UnscaledElapsed();
  PaceUntil([] { return TryFind("btnCancelTransfer") != nullptr; }, 10);
  while (IsInProgress()) {
    // Read before the clock moves, so that a piece arriving during the step counts as a change.
    const std::string before = TextOf("txtTransferred");
    Step(kStep);
    PaceUntil([&] { return !IsInProgress() || TextOf("txtTransferred") != before; }, 0);
  }
  // The clock moves in steps of 12 s, so the end cannot be told more closely than one step.
  EXPECT_NEAR(Time::UnscaledElapsed() - start, std::chrono::seconds(NetworkManager::kLongestTransfer).count(), kStep);
  EXPECT_EQ(TextOf("txtSyncResult"), "存档同步失败：http_0");
  Screenshot("cloud-save-too-slow");
}

TEST_F(CloudSaveTest, AnUploadThatTheServerHasWholeOffersNoCancelAndRunsOnOnceThePanelCloses) {
  // The server has the whole upload and holds its answer.
  const ScriptedServer::Reply stored = ScriptedServer::Data(Json::Write(SaveRecord{.id = "held"}));
  server.On("/v1/saves/latest", {stored});
  server.On("/v1/saves", {ScriptedServer::Held(stored)});
  OpenPanel(*this);
  {
    const OwnPace paced = StartPacedTransfer("btnLocal2Server");
    CreepUntilHeld(*this, server);
    PaceUntil([] { return TextOf("txtProgress") == "存档已送达云端，正在等待保存..."; }, 1);
    PaceUntil([] { return TryFind("txtTransferred") != nullptr; }, 1);
    EXPECT_FALSE(TryFind("btnCancelTransfer")) << "a cancel now would still leave the upload to the server";
    Screenshot("cloud-save-waiting-for-the-cloud");
  }
  LetHeldAnswersGo(server);
  WaitFor("btnLocal2Server");
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));

  // Closing the panel leaves it to run on to its answer, which a toast then tells, and the panel opened meanwhile
  // names it until then.
  {
    const OwnPace paced = StartPacedTransfer("btnLocal2Server");
    CreepUntilHeld(*this, server);
    PaceUntil([] { return TextOf("txtProgress") == "存档已送达云端，正在等待保存..."; }, 1);
    Tap("btnClose");
    Frames(2);
    EXPECT_TRUE(Panels::AllOpen().empty());
    Reopen();
    EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>上一次上传的存档已送达云端，\n正在等待保存...</color>");
    // The answer is still held here, so the line in the reopened panel speaks of an upload that is
    // under way.
    EXPECT_EQ(server.HeldAnswers(), 1);
  }
  LetHeldAnswersGo(server);
  WaitUntil([] { return !Toasts().empty(); });
  EXPECT_EQ(Toasts().back().text, "已成功将本地存档上传到云端！");
  // The reopened panel drops its line by itself once the answer has come.
  WaitUntil([] { return TextOf("txtSyncResult").empty(); });
}

// The cloud cannot be asked before the upload, by a refusal or by a silence to its limit.
TEST_F(CloudSaveTest, AnUploadWhoseCloudCannotBeAskedFirstSendsNothingAndSaysWhy) {
  const ScriptedServer::Reply seen = ScriptedServer::Data(Json::Write(SaveRecord{.id = "seen"}));
  server.On("/v1/saves", {ScriptedServer::Data(Json::Write(SaveRecord{.id = "new"}))});
  // Opening the panel takes the first reply, and the question that the upload asks beforehand gets
  // the 500.
  server.On("/v1/saves/latest", {seen, {500, ""}});
  OpenPanel(*this);
  server.TakeCalls();
  EXPECT_EQ(Transfer(*this, "btnLocal2Server"), "存档同步失败：http_500\n没能确认云端存档，这次没有上传");
  for (const ScriptedServer::Call& call : server.TakeCalls()) EXPECT_NE(call.path, "/v1/saves");

  Tap("btnClose");
  server.On("/v1/saves/latest", {seen, ScriptedServer::Held(seen)});
  OpenPanel(*this);
  // Collects the texts that the detail line goes through. The line is gone when the transfer ends,
  // so its last text has to be taken from here.
  std::vector<std::string> lines;
  const Subscription watch = Time::EveryFrame().Register(Lifetime::WholeRun(), [&] {
    const Node* line = TryFind("CloudSaveFilePanel/txtTransferred");
    if (line && (lines.empty() || lines.back() != TextOf("txtTransferred"))) lines.push_back(TextOf("txtTransferred"));
  });
  server.TakeCalls();
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  // The answer would be let go after 40 s of the game's time. The upload must end earlier, when
  // the request reaches its own limit.
  EXPECT_NEAR(AnswerHeldAfter(*this, server, {40}, [] { return !IsInProgress(); }),
              std::chrono::seconds(NetworkManager::kLongestRequest).count(), 1);
  EXPECT_EQ(TextOf("txtSyncResult"), "存档同步失败：http_0\n没能确认云端存档，这次没有上传");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "正在确认云端存档...");
  for (const ScriptedServer::Call& call : server.TakeCalls()) EXPECT_NE(call.path, "/v1/saves");
  Screenshot("cloud-save-check-failed");
}

TEST_F(CloudSaveTest, AnUploadWritesPendingChangesFirstAndNeverSendsAnUnreadableSave) {
  server.On("/v1/saves", {{404, ""}});
  OpenPanel(*this);
  const std::string file = AccountFolder(*this) + "/PlayerData.es3";
  // With the file gone, finding it again right after the tap shows that the upload wrote the save
  // before it went on.
  Files::Delete(file);
  Tap("btnLocal2Server");
  Subscription afterTap = Find<Button>("btnConfirm").onClick.Register(Lifetime::WholeRun(), [&] {
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_FALSE(TryFind("SyncArea"));  // nothing else can start meanwhile
    Screenshot("cloud-save-progress");
  });
  // Press and Release stand in for Tap, so that a save can be asked for between them.
  Press(Reach(Find("btnConfirm")));
  PlayerDataManager::Save();  // the tap ends before the next autosave
  Release();
  afterTap.Unregister();
  WaitFor("btnLocal2Server");
  EXPECT_EQ(TextOf("txtSyncResult"), "存档同步失败：http_404");
  EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");

  Files::Write(file, "{");
  // A lone brace is no whole JSON, so loading throws and the account is left without a readable
  // save.
  EXPECT_ANY_THROW(PlayerDataManager::Load(Cache().UserId));
  server.TakeCalls();
  EXPECT_EQ(Transfer(*this, "btnLocal2Server"), "存档同步失败：no_local_save");
  // The refusal comes before any request, even the one that asks for the cloud's latest save.
  EXPECT_TRUE(server.TakeCalls().empty());

  // A download must still work from this state, as it is the way back to a readable save.
  Offer({200, goodPack});
  EXPECT_THAT(Transfer(*this, "btnServer2Local"), HasSubstr("已成功"));
  EXPECT_TRUE(Save().completeGuide);
}

TEST_F(CloudSaveTest, AnUploadCancelledWhileItsFolderIsPackedSendsNothingAndTheFramesGoOnMeanwhile) {
  // Text that packs slowly, half as much as a save may hold.
  std::mt19937 noise(11);
  // 64 files of 256 KiB make 16 MiB.
  for (int i = 0; i < 64; ++i) {
    Bytes work(256 << 10, ' ');
    for (char& letter : work) letter = static_cast<char>('a' + noise() % 26);
    Files::Write(AccountFolder(*this) + fmt::format("/DecorateSave_{}.es3", i), work);
  }
  server.On("/v1/saves", {ScriptedServer::Data(Json::Write(SaveRecord{}))});
  OpenPanel(*this);
  server.TakeCalls();
  // A set of the spinner's angles: more than ten different ones while the folder is packed mean
  // that frames went on and the packing did not hold them up.
  std::set<float> turns;
  const Subscription watch = Time::EveryFrame().Register(Lifetime::WholeRun(), [&] {
    if (const Node* spinner = TryFind("CloudSaveFilePanel/Spinner")) turns.insert(spinner->Rotation());
  });
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  WaitFor("btnCancelTransfer");
  EXPECT_EQ(TextOf("txtTransferred"), "正在打包存档...");
  Screenshot("cloud-save-packing");
  Tap("btnCancelTransfer");
  EXPECT_GT(turns.size(), 10u);
  WaitFor("btnLocal2Server");
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已取消上传"));
  for (const ScriptedServer::Call& call : server.TakeCalls()) EXPECT_NE(call.path, "/v1/saves");

  // The cancel leaves nothing behind that would stop the next upload, and the same folder now goes
  // through.
  EXPECT_THAT(Transfer(*this, "btnLocal2Server"), HasSubstr("已成功"));
}

TEST_F(CloudSaveTest, AFolderTooLargeForAPackIsNeverUploaded) {
  OpenPanel(*this);
  // One file more than a download would take: uploading it would leave a cloud save that can never come back.
  for (size_t i = 1; i <= kMostEntries; ++i)
    Files::Write(AccountFolder(*this) + fmt::format("/DecorateSave_{}.es3", i), "{}");
  server.TakeCalls();
  EXPECT_EQ(Transfer(*this, "btnLocal2Server"), "存档同步失败：save_too_large");
  EXPECT_TRUE(server.TakeCalls().empty());

  // The 4096 works and PlayerData.es3 were 4097 files. Without this one they are exactly at the
  // limit, and the upload is accepted.
  Files::Delete(AccountFolder(*this) + "/DecorateSave_1.es3");
  server.On("/v1/saves", {ScriptedServer::Data(Json::Write(SaveRecord{}))});
  EXPECT_THAT(Transfer(*this, "btnLocal2Server"), HasSubstr("已成功"));
}

}  // namespace
