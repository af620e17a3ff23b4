#include <csignal>
#include <random>
#include <regex>

#include "cloud_save_test.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/net/http.h"
#include "slow_reading_server.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// Of real time: the link of a weak phone, ten times as fast, to a clock that runs ten times as fast.
constexpr size_t kBytesPerSecond = 200'000;
constexpr double kPace = 10;
/// Collage works that do not compress, so that the upload takes a few real seconds.
constexpr size_t kWorksSize = 600'000;

/// Whether the progress line says that the server's machine holds the whole upload.
bool SaysAllSent() {
  if (!Player::TryFind("CloudSaveFilePanel/txtTransferred")) return false;
  std::smatch parts;
  const std::string line = TextOf("txtTransferred");
  return std::regex_match(line, parts, std::regex("已上传 (.+) / (.+)")) && parts[1] == parts[2];
}

/// Signed in, with the cloud saves at a server behind a weak link that has none yet.
class CloudUploadTest : public CloudPanelTest {
 protected:
  explicit CloudUploadTest(size_t worksSize = kWorksSize, int receiveBuffer = 4096)
      : slow(kBytesPerSecond, receiveBuffer) {
    BuildSettings::Current().server_url = slow.url;
    std::mt19937 noise(7);
    Bytes works(worksSize, '\0');
    for (char& byte : works) byte = static_cast<char>(noise());
    Files::Write(AccountFolder(*this) + "/DecorateSave_1.es3", works);
    OpenPanel(*this);
  }

  /// Once the server has taken this much of the upload with this index.
  void PaceUntilTaken(size_t upload, size_t bytes, double pace = kPace) {
    PaceUntil([&] { return slow.Uploads().size() > upload && slow.Uploads()[upload].received >= bytes; }, pace);
  }

  /// Completes the guide level, so that the save tells itself from the one before.
  static void PlayOn() {
    Save().UpdateLevelDataOnFirstTimeEnter(10055);
    Save().GetLevelData(10055).levelStatus = LevelStatus::Completed;
  }

  static void ExpectCut(const SlowReadingServer::Upload& upload) {
    EXPECT_TRUE(upload.wasReset);
    EXPECT_FALSE(upload.isWhole);
    EXPECT_LT(upload.received, upload.announced);
  }

  SlowReadingServer slow;
};

/// With a server whose machine takes in the whole of a smaller upload at once, however slowly the server reads it.
class HeldUploadTest : public CloudUploadTest {
 protected:
  HeldUploadTest() : CloudUploadTest(kWorksSize / 6, 200'000) {}
};

TEST_F(CloudUploadTest, ACancelBeforeTheServersMachineHoldsItAllLeavesTheCloudSaveAsItWas) {
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntilTaken(0, kWorksSize * 3 / 4);
  ASSERT_FALSE(SaysAllSent()) << TextOf("txtTransferred");
  Tap("btnCancelTransfer");
  PaceUntil([] { return !IsInProgress(); }, kPace);
  EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>已取消上传</color>");
  EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");
  ExpectCut(slow.EndedUploads().at(0));

  // Closing the panel midway cuts it just the same.
  const OwnPace pacedAgain = StartPacedTransfer("btnLocal2Server");
  PaceUntilTaken(1, 100'000);
  Tap("btnClose");
  Frames(2);
  EXPECT_TRUE(Panels::AllOpen().empty());
  ExpectCut(slow.EndedUploads().at(1));
}

TEST_F(CloudUploadTest, AnUploadLeftAloneShowsWhatTheServerHasTakenAndComesThrough) {
  // 10 KB in each second of the game's: far longer than the silence that fails a transfer.
  constexpr double kSlowPace = 20;
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntilTaken(0, kWorksSize / 2, kSlowPace);
  std::smatch kilobytes;
  const std::string line = TextOf("txtTransferred");
  ASSERT_TRUE(std::regex_match(line, kilobytes, std::regex("已上传 ([0-9]+) KB / .*"))) << line;
  const double shown = std::stod(kilobytes[1]) * 1024;
  // What the server's small receive buffer holds, a frame's bytes, and the rounding up to a kilobyte.
  EXPECT_NEAR(shown, static_cast<double>(slow.Uploads().back().received), 40'000);

  PaceUntil([] { return !IsInProgress(); }, kSlowPace);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡"));
  EXPECT_TRUE(slow.EndedUploads().at(0).isWhole);
}

TEST_F(CloudUploadTest, AnUploadThatStandsStillFailsAndTheServerNeverGetsItWhole) {
  // The link rests for longer than a transfer may stand still, and then goes on as if nothing had happened.
  slow.PauseAfter(100'000, 3s);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil([] { return !IsInProgress(); }, 3 * kPace);
  EXPECT_EQ(TextOf("txtSyncResult"), "存档同步失败：http_0");
  EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");
  ExpectCut(slow.EndedUploads().at(0));
}

TEST_F(CloudUploadTest, AnUploadCutByTheGamesEndNeverArrives) {
  // Killed in a copy of this process, once the line shows that the server's machine has taken some of the upload.
  EXPECT_EXIT(
      {
        const OwnPace paced = StartPacedTransfer("btnLocal2Server");
        const std::regex taken("已上传 [1-9][0-9]* KB / .*");
        const auto isTaken = [&] {
          return Player::TryFind("CloudSaveFilePanel/txtTransferred") &&
                 std::regex_match(TextOf("txtTransferred"), taken);
        };
        PaceUntil(isTaken, kPace);
        std::raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");
  ExpectCut(slow.EndedUploads().at(0));

  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntilTaken(1, 100'000);
  Quit();
  ExpectCut(slow.EndedUploads().at(1));
}

TEST_F(CloudUploadTest, AnUploadThatReachedTheServerBeforeItFailedShowsAsDone) {
  // The server stores it, and says so only after the transfer has stood still for longer than it may.
  slow.AnswerAfter(20s);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil([&] { return !slow.Uploads().empty() && slow.Uploads().back().isWhole; }, kPace);
  PaceUntil([] { return !IsInProgress(); }, 3 * kPace);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡"));
  EXPECT_FALSE(Find<Button>("btnServer2Local").IsInteractable());
  ScreenshotEveryShape("cloud-save-upload-landed-before-failure");
}

TEST_F(HeldUploadTest, OnceTheServersMachineHoldsEveryByteTheUploadCanNoLongerBeTakenBack) {
  // The server reads the head of the request, and then nothing until it is told to go on.
  slow.PauseAfter(0);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil(SaysAllSent, kPace);
  ASSERT_FALSE(slow.Uploads().back().isWhole);
  EXPECT_FALSE(TryFind("btnCancelTransfer")) << "a cancel now would still leave the upload to the server";
  EXPECT_EQ(TextOf("txtProgress"), "存档已送达云端，正在等待保存...");
  ScreenshotEveryShape("cloud-save-upload-all-acknowledged");
  slow.Resume();
  PaceUntil([] { return !IsInProgress(); }, 1);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡：0 个"));
}

// An upload left once the server's machine held it all, and then a newer one from the same game.
TEST_F(HeldUploadTest, AnUploadLeftOnceItIsHeldRunsOnIsNamedOnReopeningAndCannotLandOverANewerOne) {
  slow.PauseAfter(0);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil(SaysAllSent, kPace);
  Input::Feed::Key("Escape");
  Frames(2);
  EXPECT_TRUE(Panels::AllOpen().empty());
  Reopen();
  EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>上一次上传的存档已送达云端，\n正在等待保存...</color>");
  EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");
  ScreenshotEveryShape("cloud-save-reopened-while-uploading");

  // A newer save goes through while the earlier one still waits at the server, which then reads it whole.
  PlayOn();
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  PaceUntil([&] { return slow.Uploads().size() == 2 && slow.Uploads()[1].isPaused; }, 1);
  slow.Resume(1);
  PaceUntil([] { return !IsInProgress(); }, 1);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
  slow.Resume(0);
  PaceUntil([] { return !Toasts().empty(); }, 1);
  EXPECT_EQ(Toasts().back().text, "上一次上传的存档没有保存，\n云端已经是另一份存档了");
  EXPECT_TRUE(slow.EndedUploads().at(0).isRefused);
  PaceUntil([] { return TextOf("txtCloudInfo") != "加载中..."; }, 1);
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡：1 个"));
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
}

TEST_F(HeldUploadTest, AnUploadThatEndedTooLateSaysItMayStillLandAndTheNextOneShowsTheCloudFirst) {
  // The server's program reads nothing for longer than a transfer may stand still, and then stores it all.
  slow.PauseAfter(0);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil([] { return !IsInProgress(); }, 3 * kPace);
  EXPECT_EQ(TextOf("txtSyncResult"), "存档同步失败：http_0\n存档已全部发出，\n稍后仍可能出现在云端");
  EXPECT_EQ(TextOf("txtCloudInfo"), "未上传...");
  ScreenshotEveryShape("cloud-save-upload-may-still-land");
  // Each later opening names it, while the cloud still holds the save that it replaces.
  for (int opening = 0; opening < 2; ++opening) {
    Tap("btnClose");
    Reopen();
    EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>上一次上传的存档已全部发出，\n稍后仍可能出现在云端</color>");
  }
  const std::string openedBefore = TextOf("txtCloudInfo");
  slow.Resume();
  ASSERT_TRUE(slow.EndedUploads().at(0).isWhole);

  // The card still tells the cloud as it was; the next upload asks first, and shows the save that came after all.
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  PaceUntil([] { return !IsInProgress(); }, 1);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("云端存档有了变化"));
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡：0 个"));
  EXPECT_EQ(slow.Uploads().size(), 1u);
  Screenshot("cloud-save-changed-before-upload");
  // Now that the cloud shows it, it is named no more.
  Tap("btnClose");
  Reopen();
  EXPECT_EQ(TextOf("txtSyncResult"), "");
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  PaceUntil([] { return !IsInProgress(); }, 1);
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
}

// Another save lands while the whole of this one waits at the server.
TEST_F(HeldUploadTest, AnUploadThatComesAfterAnotherSaveHasTakenItsPlaceIsRefusedAndThePanelShowsTheCloud) {
  slow.PauseAfter(0);
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil(SaysAllSent, kPace);
  // As another machine of the same account uploads it, naming no save to replace.
  const SaveMetadata other{.latest_chapter = "别处的存档", .cleared_level_count = 7, .checksum_sha256 = "0"};
  slow.Resume(1);
  const Task<HttpResponse> elsewhere =
      Http::Send({.method = "POST",
                  .url = slow.url + "/v1/saves",
                  .form = {{.name = "file", .content = "other", .contentType = "application/gzip", .fileName = "o.gz"},
                           {.name = "metadata", .content = Json::Write(other), .contentType = "text/plain"}}});
  PaceUntil([&] { return elsewhere.IsDone(); }, 1);
  ASSERT_TRUE(elsewhere.Result().Ok()) << elsewhere.Result().error;
  slow.Resume(0);
  PaceUntil([] { return !IsInProgress(); }, 1);
  EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>云端存档有了变化，\n请看过后再决定是否上传</color>");
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("已通关卡：7 个"));
  EXPECT_TRUE(slow.EndedUploads().at(0).isRefused);
  ScreenshotEveryShape("cloud-save-upload-refused");
}

TEST_F(CloudUploadTest, ACancelledUploadOfTheSaveThatTheCloudHoldsSaysSoRatherThanThatItWasUploaded) {
  const OwnPace paced = StartPacedTransfer("btnLocal2Server");
  PaceUntil([] { return !IsInProgress(); }, 2 * kPace);
  ASSERT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功将本地存档上传到云端！"));
  Tap("btnLocal2Server");
  Tap("btnConfirm");
  PaceUntilTaken(1, kWorksSize / 2);
  Tap("btnCancelTransfer");
  PaceUntil([] { return !IsInProgress(); }, kPace);
  EXPECT_EQ(TextOf("txtSyncResult"), "<color=#6B4F6E>已取消上传，\n云端本来就是这份存档</color>");
  ExpectCut(slow.EndedUploads().at(1));
}

TEST_F(CloudUploadTest, AnUploadPastItsTimeLimitIsResetLikeAnyOther) {
  // An upload's hour is out of a test's reach: the same request with a shorter limit stands for it.
  const OwnPace paced = PaceTheNetwork();
  const Task<HttpResponse> sent = Http::Send(
      {.method = "POST",
       .url = slow.url + "/v1/saves",
       .form =
           {{.name = "file", .content = Bytes(kWorksSize, 'x'), .contentType = "application/gzip", .fileName = "s.gz"}},
       .resetsWhenCut = true,
       .timeLimit = 10s});
  PaceUntil([&] { return sent.IsDone(); }, kPace);
  EXPECT_EQ(sent.Result().error, "the server took too long");
  ExpectCut(slow.EndedUploads().at(0));
}

}  // namespace
