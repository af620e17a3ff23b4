/*
 * Plays the game while the system refuses writes, once as a full disk and once as a read-only
 * folder, and checks that play goes on and that changes reach the disk afterwards. Each test
 * builds its account with Begin on a working disk, calls Spoil, plays, and calls Mend before it
 * looks for the late save. The trouble lasts exactly as long as the BadDisk held in the fixture.
 * Where the proof has to come from the files rather than from memory, the game is launched again
 * after Mend.
 */
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <map>
#include <regex>

#include "app/monkey.h"
#include "app/tourist.h"
#include "engine/canvas/text.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "foundation/player_data_manager.h"
#include "support/collage_player.h"
#include "support/room_player.h"

namespace fs = std::filesystem;
using PlayerDataManager::playerGameData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

enum class Trouble { Full, ReadOnly };

/// Makes every write to the folder fail in the system itself, for as long as it lives, and then puts back the limit,
/// the signal's handling, the permissions and the capabilities that it found.
class BadDisk {
 public:
  // The folder matters only to ReadOnly. Full limits the whole process, so writes outside the
  // folder fail too.
  BadDisk(Trouble trouble, fs::path folder) : trouble_(trouble), folder_(std::move(folder)) {
    trouble_ == Trouble::Full ? MakeFull() : MakeReadOnly();
  }
  BadDisk(const BadDisk&) = delete;
  BadDisk& operator=(const BadDisk&) = delete;
  ~BadDisk() {
    // The limit goes back before the signal's handling: in the other order, a write in between
    // could still meet the zero limit and end the process.
    if (trouble_ == Trouble::Full) {
      setrlimit(RLIMIT_FSIZE, &limit_);
      std::signal(SIGXFSZ, signal_);
    } else {
      SetWritable(fs::perm_options::add);
      syscall(SYS_capset, &header_, capabilities_);
    }
  }

 private:
  /// Files can still be made, but take no byte.
  void MakeFull() {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the game can handle.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit none = limit_;
    // Only the soft limit drops to zero. The hard one stays, so the destructor may raise the soft
    // one again without privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }

  void MakeReadOnly() {
    SetWritable(fs::perm_options::remove);
    // Root heeds permissions only without this capability, which counts for this thread and those that it starts.
    syscall(SYS_capget, &header_, capabilities_);
    __user_cap_data_struct without[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(capabilities_), std::end(capabilities_), without);
    // The bit leaves the effective set alone and stays in the permitted one, which is what allows
    // the destructor to put it back.
    without[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    syscall(SYS_capset, &header_, without);
  }

  // Without the bit, a folder lets no entry be made, renamed or removed, and a file can't be
  // opened for writing. Reading is untouched, so the walk itself still works.
  void SetWritable(fs::perm_options change) const {
    fs::permissions(folder_, fs::perms::owner_write, change);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      fs::permissions(entry, fs::perms::owner_write, change);
    }
  }

  Trouble trouble_;
  fs::path folder_;
  rlimit limit_{};
  void (*signal_)(int) = SIG_DFL;
  // Version 3 splits the capabilities over two 32-bit halves, hence the arrays; process id 0 means
  // the calling thread.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct capabilities_[_LINUX_CAPABILITY_U32S_3]{};
};

class BadDiskTest : public testing::TestWithParam<Trouble>, public Tourist {
 protected:
  void Begin(GameMode mode = GameMode::Level) {
    options.mode = mode;
    BeginAsRegular();
    SkipTutorials();
    Frames();
  }
  void Spoil() { disk.emplace(GetParam(), DataFolder()); }
  /// And gives the game time to notice.
  void Mend() {
    // The game retries a failed save every second, so 1.1 seconds take in one retry.
    disk.reset();
    Wait(1.1);
  }

  // Keyed by path, so that comparing two results shows a file added or removed as well as changed
  // bytes.
  std::map<std::string, Bytes> AccountFiles() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(DataFolder() / PlayerDataManager::CurrentAccountFolder())) {
      files[entry.path()] = Files::Read(entry.path());
    }
    return files;
  }

  // Destroyed before the base classes, so a test that stops before Mend still gives them back a
  // writable folder.
  std::optional<BadDisk> disk;
};

INSTANTIATE_TEST_SUITE_P(, BadDiskTest, testing::Values(Trouble::Full, Trouble::ReadOnly),
                         [](const auto& test) { return test.param == Trouble::Full ? "Full" : "ReadOnly"; });

TEST_P(BadDiskTest, TheGameStartsAndALevelIsWonAndSavedOnceItCanBe) {
  Begin();
  const auto saved = AccountFiles();
  Spoil();
  const FolderLock lock(DataFolder());
  Launch();
  EnterCollage();
  CollagePlayer collage(*this);
  collage.FinishLevel();
  Tap(collage.WatchFinale());
  WaitFor("Button_Back");
  // Even an empty file left behind by a failed write would break this equality.
  EXPECT_EQ(AccountFiles(), saved);

  Mend();
  EXPECT_NE(AccountFiles(), saved);
  Launch();
  EXPECT_EQ(playerGameData().GetLevelData(kOpenLevel).levelStatus, LevelStatus::Completed);
}

TEST_P(BadDiskTest, ThePlayerIsToldOnceThatTheSaveCannotBeWrittenAndAgainWhenItIs) {
  Begin();
  const auto toasts = [] {
    std::vector<std::string> texts;
    for (const auto& toast : Toasts()) texts.push_back(toast.text);
    return texts;
  };
  Spoil();
  Tap("btnSetting");
  Tap(WaitFor("Toggle_Vibration"));
  Frames();
  EXPECT_THAT(toasts(), ElementsAre(HasSubstr("无法保存")));
  Wait(0.5);
  // A full disk takes no picture either.
  if (GetParam() == Trouble::ReadOnly) Screenshot("save-cannot-be-written");

  // Retried every second, and told only once: the first toast has gone, and no other comes.
  constexpr double kToastSeconds = 2.1;
  Wait(kToastSeconds);
  for (int second = 0; second < 5; ++second) {
    Wait(1);
    EXPECT_THAT(toasts(), IsEmpty()) << second;
  }
  Mend();
  EXPECT_THAT(toasts(), ElementsAre(HasSubstr("已经保存")));
}

TEST_P(BadDiskTest, APartlyReadSaveKeptOnceTheDiskHasRoomIsToldBesideTheSaveThatWorksAgain) {
  Begin();
  const fs::path file = DataFolder() / PlayerDataManager::CurrentAccountFolder() / PlayerDataManager::kSaveFileName;
  Quit();
  const std::string whole = Files::Read(file);
  const std::string partial =
      std::regex_replace(whole, std::regex(R"("lastPlayedLevelId":\s*-?\d+)"), R"("lastPlayedLevelId":"seven")");
  // A pattern that matched nothing would return the text unchanged, and the test would then run on
  // an intact save.
  ASSERT_NE(partial, whole);
  Files::Write(file, partial);
  Spoil();
  Launch();
  Wait(2.2);  // until the word that the save cannot be written has gone
  ASSERT_THAT(Toasts(), IsEmpty());

  Mend();
  Wait(0.3);
  const auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_THAT(toasts[0].text, HasSubstr("另存一份"));
  EXPECT_THAT(toasts[1].text, HasSubstr("已经保存"));
  EXPECT_FALSE(toasts[0].bounds.Overlaps(toasts[1].bounds)) << "one covers the other";
  if (GetParam() == Trouble::Full) Screenshot("save-kept-and-saved");
}

TEST_P(BadDiskTest, ARoomIsLeftWithoutItsCoverAndItsProgressIsSavedLater) {
  Begin(GameMode::Unpack);
  RoomPlayer::SkipAhead(kRoom, 0);
  EnterRoom();
  Spoil();
  RoomPlayer(*this).UnpackNext();
  Tap("Button_GoBack");
  WaitFor("Button_Back");

  Mend();
  Launch(options);
  // One item was unpacked from index 0 while nothing could be written, so the late save must hold
  // 1.
  EXPECT_EQ(RoomSave(kRoom).Progress().nextGenerateRoomItemIndex, 1);
}

TEST_P(BadDiskTest, AWorkStaysInTheEditorUntilItCanBeStored) {
  Begin();
  EnterNewWork();
  Tap(Find("StickerInBoardContent").Child(0));
  const auto saved = AccountFiles();
  Spoil();
  Tap("btnSaveAndExit");
  EXPECT_TRUE(TryFind("DecorateMainPanel") && TryFind("txtToastContent"));
  EXPECT_EQ(AccountFiles(), saved);

  Mend();
  Tap("btnSaveAndExit");
  Tap(WaitFor("btnEdit"));
  EXPECT_EQ(Find("StickerInSceneRoot").ChildCount(), 1);
}

TEST_P(BadDiskTest, ALogoutAndTheChangeBeforeItAreWrittenLater) {
  Begin();
  Spoil();
  Launch();
  Frames();
  for (const char* button : {"btnSetting", "Toggle_Vibration", "SettingPanel/btnLogout"}) Tap(WaitFor(button));
  // Read from memory after the toggle, which no file could take yet; the last line finds it again
  // only if it was written after Mend.
  const bool isVibrationOn = playerGameData().playerSettings.isVibrationOn;
  Tap(WaitFor("btnLogIn"));  // in vain, because the local sign-in cannot note the session
  WaitUntil([] { return TryFind("txtToastContent"); });
  EXPECT_THAT(Find<Text>("txtToastContent").GetText(), testing::HasSubstr("数据文件夹"));
  WaitFor("btnLogIn");

  Mend();
  Launch();
  Tap(WaitFor("btnLogIn"));
  WaitFor("btnEnterGame");
  EXPECT_EQ(playerGameData().playerSettings.isVibrationOn, isVibrationOn);
}

TEST_P(BadDiskTest, AMonkeyBreaksNothing) {
  Begin();
  Spoil();
  Monkey monkey(*this, 1, options);
  monkey.Play(1500);
  // The disk works again before the way home is sought.
  Mend();
  monkey.FindWayHome();
}

}  // namespace
