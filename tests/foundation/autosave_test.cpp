/*
 * Checks when and where the player's record reaches the disk, and what becomes of files that are
 * damaged, newer, unreadable or cut short. Save only marks the record as changed; the next frame,
 * a flush, a pause, a switch of account or the end of the engine writes it. A load fills the one
 * record shared through playerGameData. Tests therefore read the file itself to see what was
 * written, and the record to see what was loaded.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/io/save_file.h"
#include "engine/platform/application.h"
#include "foundation/save_test.h"

namespace {

using namespace PlayerDataManager;
using testing::ElementsAre;
using testing::HasSubstr;

/// Tells saves apart by a mark, kept in a field that nothing else changes.
class AutosaveTest : public SaveTest {
 protected:
  static void Mark(int mark) {
    playerGameData().lastPlayedLevelId = mark;
    PlayerDataManager::Save();
  }
  static int LoadedMark() { return playerGameData().lastPlayedLevelId; }
  // Reads the file and not the record in memory, so a change still pending does not show.
  static int MarkIn(const std::string& folder) {
    return SaveFile(folder + "/PlayerData.es3").Load<PlayerGameData>("data").lastPlayedLevelId;
  }
  static void WriteMarkedSave(const std::string& folder, int mark) {
    SaveFile(folder + "/PlayerData.es3").Save("data", PlayerGameData{.lastPlayedLevelId = mark});
  }
};

TEST_F(AutosaveTest, WritesInTheFrameOfAChangeAndInNoOther) {
  Mark(1);
  EXPECT_FALSE(Files::Exists(SavePath()));
  Frames();
  EXPECT_EQ(MarkIn("0"), 1);
  Files::Delete(SavePath());
  Frames(3);
  EXPECT_FALSE(Files::Exists(SavePath()));
}

TEST_F(AutosaveTest, AFailedWriteIsLoggedAndToldOnceAndRetriedEverySecond) {
  const LogCapture log;
  std::vector<SaveNotice> notices;
  SaveNotices().Register(Lifetime::WholeRun(), [&](SaveNotice notice) { notices.push_back(notice); });
  // A plain file named 0 stops the folder from being made, so every write fails until it is
  // deleted.
  Files::Write(DataFolder() / "0", "a file where the folder should be");
  Mark(1);
  // Long enough for the first try and about three retries, which together log one line and raise
  // one notice.
  Wait(3.2);
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("could not be written")));
  EXPECT_THAT(notices, ElementsAre(SaveNotice::Failing));
  Files::Delete(DataFolder() / "0");
  // The way is free again, but the next retry is not due before a full second has passed since the
  // last one.
  Frames(2);
  EXPECT_TRUE(isDirty());
  Wait(1);
  EXPECT_EQ(MarkIn("0"), 1);
  EXPECT_THAT(notices, ElementsAre(SaveNotice::Failing, SaveNotice::Recovered));
  Mark(2);
  Frames();
  EXPECT_THAT(notices, ElementsAre(SaveNotice::Failing, SaveNotice::Recovered));
}

TEST_F(AutosaveTest, ASaveReadOnlyInPartIsKeptBesideItBeforeItIsWrittenOver) {
  std::vector<SaveNotice> notices;
  SaveNotices().Register(Lifetime::WholeRun(), [&](SaveNotice notice) { notices.push_back(notice); });
  const auto keptCopies = [&] { return KeptCopies("damaged"); };
  // A field of the wrong type, a bad element of a list, one of a map deep inside, the key of a map in the wrong form,
  // and an entry that names an item the room does not have, which the repair logs itself.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"lastPlayedLevelId":"seven"})", "lastPlayedLevelId"},
      {R"({"decorateSaveIds":["a",3,"b"]})", "decorateSaveIds[1]"},
      {R"({"levelId2LevelDataDic":{"3":{"levelStatus":"done"}}})", "levelId2LevelDataDic.3.levelStatus"},
      {R"({"levelId2LevelDataDic":{"10055":{"playerLevelProgressData":{"pastedStickerInfos":[{},{},{"pasteOrder":)"
       R"("2"}]}}}})",
       "levelId2LevelDataDic.10055.playerLevelProgressData.pastedStickerInfos[2].pasteOrder"},
      {R"({"levelId2LevelDataDic":{"5.0":{"levelStatus":2}}})", "levelId2LevelDataDic.5.0"},
      // Another key of a map for the same level, a key given twice, and a string with half of a surrogate pair.
      {R"({"levelId2LevelDataDic":{"10055":{"levelStatus":2},"010055":{}}})", "levelId2LevelDataDic.010055"},
      {R"({"lastPlayedLevelId":10055,"lastPlayedLevelId":-1})", "lastPlayedLevelId"},
      {R"({"decorateSaveIds":["\udc00"]})", "decorateSaveIds[0]"},
      {R"({"levelId2LevelDataDic":{"20001":{"playerLevelProgressMode2Data":{"stickerId2StickerInfoDic":)"
       R"({"20001-999":{"StickerId":"20001-999"}}}}}})",
       "20001-999"},
  };
  for (const auto& [partial, named] : cases) {
    notices.clear();
    DeleteKeptCopies();
    const LogCapture log;
    LoadText(partial);
    // The log names the place by its path: in ["a",3,"b"] the bad element is decorateSaveIds[1],
    // counted from 0. A key is taken whole, so levelId2LevelDataDic.5.0 means the key 5.0 and not
    // something inside level 5.
    EXPECT_THAT(log.lines, testing::Contains(HasSubstr(named))) << partial;
    // Loading alone does not write the file back, so this is still the text as loaded; the frame
    // after it writes.
    const Bytes original = Files::Read(SavePath());
    Frames();
    ASSERT_THAT(keptCopies(), testing::SizeIs(1)) << partial;
    EXPECT_EQ(Files::Read(keptCopies()[0]), original);
    EXPECT_NE(Files::Read(SavePath()), original);
    EXPECT_THAT(notices, ElementsAre(SaveNotice::OriginalKept));
    Mark(1);
    Frames();
    Load("");
    Frames();
    EXPECT_THAT(keptCopies(), testing::SizeIs(1)) << "the second write keeps nothing more";
  }
  LoadText(R"({"levelId2LevelDataDic":{"10055":{"levelStatus":2},"010055":{}}})");
  // Both keys are the number 10055; status 2 from the first stays, and the empty second entry does
  // not reset it.
  EXPECT_EQ(playerGameData().GetLevelData(10055).levelStatus, LevelStatus::Completed) << "the first is read";
  // Lets this load's copy be made now. LoadText flushes first, so otherwise the copy would appear
  // after the clearing below.
  Frames();

  // Nulls lose nothing that this build reads, and keys that it does not know, at the root or deeper, are written back.
  DeleteKeptCopies();
  notices.clear();
  LoadText(R"({"lastPlayedLevelId":null,"fromALaterBuild":"\ud800\n","playerSettings":{"fontSize":3},)"
           R"("levelId2LevelDataDic":{"3":{"levelStatus":1,"playerLevelProgressData":{"pastedStickerInfos":[)"
           R"({"stickerId":"3-1","fromStickerId":"3-1","glow":[1,2]}]}}}})");
  Mark(1);
  Frames();
  const std::string written = Files::Read(SavePath());
  // The commas and brackets matter: unknown keys come after the known ones of their own object, as
  // glow follows pasteOrder. The lone surrogate is written back as the same escape, though in a
  // known field it counts as damage.
  for (const char* kept : {R"(,"fromALaterBuild":"\ud800\n")", R"(,"fontSize":3})", R"("pasteOrder":0,"glow":[1,2]})"})
    EXPECT_THAT(written, HasSubstr(kept));
  EXPECT_THAT(keptCopies(), testing::IsEmpty());
  EXPECT_THAT(notices, testing::IsEmpty());
}

// The copy can be kept while the save itself cannot be written yet. The player hears of the copy once the save is
// written, as a kill in between would leave the telling to the next run, and the retries make no second copy.
TEST_F(AutosaveTest, ACopyKeptBeforeAFailedWriteIsToldOnceTheSaveIsWritten) {
  std::vector<SaveNotice> notices;
  SaveNotices().Register(Lifetime::WholeRun(), [&](SaveNotice notice) { notices.push_back(notice); });
  LoadText(R"({"lastPlayedLevelId":"seven"})");
  const Bytes original = Files::Read(SavePath());
  const std::string temporary = SavePath() + ".tmp";
  std::filesystem::create_directory(temporary);  // where the save's temporary should be written
  // Covers the first try and about two retries, which find the copy already made.
  Wait(2.2);
  ASSERT_THAT(KeptCopies("damaged"), testing::SizeIs(1));
  EXPECT_EQ(Files::Read(SavePath()), original);
  EXPECT_THAT(notices, ElementsAre(SaveNotice::Failing));

  std::filesystem::remove(temporary);
  Wait(1);
  EXPECT_NE(Files::Read(SavePath()), original);
  EXPECT_THAT(KeptCopies("damaged"), testing::SizeIs(1));
  EXPECT_THAT(notices, ElementsAre(SaveNotice::Failing, SaveNotice::OriginalKept, SaveNotice::Recovered));
}

// Its keys that this build does not know would be lost, and its version stamped over.
TEST_F(AutosaveTest, ASaveOfANewerBuildIsKeptBesideItBeforeItIsWrittenOver) {
  std::vector<SaveNotice> notices;
  SaveNotices().Register(Lifetime::WholeRun(), [&](SaveNotice notice) { notices.push_back(notice); });
  const int newer = VersionToInt(Application::Version()) + 1;
  std::vector<Bytes> originals;
  // Twice in one second, and the second time also read only in part: one copy each, told once each.
  for (const char* rest : {R"("fromALaterBuild":{"a":1})", R"("lastPlayedLevelId":"seven")"}) {
    LoadText(fmt::format(R"({{"versionInt":{},{}}})", newer, rest));
    originals.push_back(Files::Read(SavePath()));
    Frames();
  }
  const std::vector<std::string> copies = KeptCopies("newer");
  ASSERT_THAT(copies, testing::SizeIs(2));
  // From .newer- on, the first name is taken without its dot; the second copy has the same ending
  // with -2 added, so neither replaces the other.
  EXPECT_THAT(copies[1], testing::EndsWith(copies[0].substr(copies[0].find(".newer-") + 1) + "-2"));
  EXPECT_EQ(Files::Read(copies[0]), originals[0]);
  EXPECT_EQ(Files::Read(copies[1]), originals[1]);
  // The second save is newer and damaged at once, but being newer decides the kind of copy and
  // notice.
  EXPECT_THAT(KeptCopies("damaged"), testing::IsEmpty());
  EXPECT_THAT(notices, ElementsAre(SaveNotice::NewerKept, SaveNotice::NewerKept));
  EXPECT_EQ(playerGameData().versionInt, newer - 1);

  Load("");
  Frames();
  EXPECT_THAT(KeptCopies("newer"), testing::SizeIs(2)) << "this build's own save keeps nothing more";
}

TEST_F(AutosaveTest, APendingChangeReachesItsOwnFileOnPauseAccountSwitchAndQuit) {
  Mark(1);
  // No frame has passed since the mark, so only the pause itself can have written it.
  Application::PauseChanged().Raise(true);
  EXPECT_EQ(MarkIn("0"), 1);

  Mark(2);
  // The old account's change must be written before the record is replaced, or it would be lost or
  // land in the new folder.
  Load("../?>>");
  EXPECT_EQ(MarkIn("0"), 2);
  EXPECT_EQ(LoadedMark(), -1);

  Mark(3);
  RestartEngine();
  EXPECT_EQ(MarkIn("0"), 2);
  // Account ids become folder names in base64 with the URL alphabet, so ../?>> gives Li4vPz4-,
  // with no dot or slash left to act as a path.
  EXPECT_EQ(MarkIn("Li4vPz4-"), 3);
}

TEST_F(AutosaveTest, AnUnreadableFileIsReportedAndNeverWrittenOver) {
  const std::string path = DataFolder() / EncodeAccountFolder("ann") / kSaveFileName;
  for (const char* broken : {"", R"({"data":{"userId":"x")", R"({"data":null})"}) {
    Load("");
    Files::Write(path, broken);
    EXPECT_ANY_THROW(Load("ann"));
    EXPECT_FALSE(IsLoaded());
    // With nothing loaded, a save, two frames and a flush must all leave the file alone, since it
    // may be all that remains of the player's progress.
    PlayerDataManager::Save();
    Frames(2);
    Flush();
    EXPECT_EQ(Files::Read(path), broken);
  }
  Files::Delete(path);
  // /dev/zero never ends, so reading it to the end would hang; the load has to look at the kind of
  // file first.
  std::filesystem::create_symlink("/dev/zero", path);
  EXPECT_THAT([] { Load("ann"); }, testing::ThrowsMessage<std::system_error>(HasSubstr("no plain file")));
}

TEST_F(AutosaveTest, LoadingAppliesTheVolumesAndStampsTheVersion) {
  LoadText(R"({"versionInt":7,"playerSettings":{"musicVolume":0.25,"soundEffectVolume":0}})");
  EXPECT_EQ(Audio::MusicVolume(), 0.25f);
  EXPECT_EQ(Audio::SoundVolume(), 0);
  EXPECT_EQ(playerGameData().versionInt, VersionToInt(Application::Version()));

  // 1 * 10000 + 2 * 100 + 3 = 10203; a fourth part is ignored, but the first three must be there
  // and be plain numbers.
  EXPECT_EQ(VersionToInt("1.2.3.beta"), 10203);
  for (const char* bad : {"", "1.2", "1..3", "1.2.3b"}) EXPECT_ANY_THROW(VersionToInt(bad)) << bad;
}

TEST_F(AutosaveTest, FocusTotalsLastForTheirDay) {
  Time::SetDate(Time::Now());
  Frames();
  playerGameData().pomodoroTimeData.focusTimeLength = playerGameData().stopwatchTimeData.focusTimeLength = 90;
  Step(0);
  EXPECT_EQ(playerGameData().pomodoroTimeData.focusTimeLength, 90);
  // More than a day, so the date changes whatever the hour is now.
  Step(25 * 3600);
  EXPECT_EQ(playerGameData().pomodoroTimeData.focusTimeLength, 0);
  EXPECT_EQ(playerGameData().stopwatchTimeData.focusTimeLength, 0);
}

TEST_F(AutosaveTest, AFocusTotalIsTodaysOnlyOnItsWholeDate) {
  const auto noonOf = [](int month, int day) {
    // Years count from 1900 and months from 0, so 127 means 2027 and April is 3; -1 leaves
    // daylight saving to mktime.
    std::tm time{.tm_hour = 12, .tm_mday = day, .tm_mon = month - 1, .tm_year = 127, .tm_isdst = -1};
    return std::chrono::system_clock::from_time_t(std::mktime(&time));
  };
  const Time::Date today = noonOf(4, 14);
  const struct {
    const char* name;
    std::string total;
    Time::Date written;
    float kept;
  } cases[] = {
      {"today's", R"({"day":14,"date":20270414,"focusTimeLength":90})", today, 90},
      {"of the same day a month ago", R"({"day":14,"date":20270314,"focusTimeLength":90})", today, 0},
      {"with only the day, in a file written today", R"({"day":14,"focusTimeLength":90})", today, 90},
      {"with only the day, in a file written a month ago", R"({"day":14,"focusTimeLength":90})", noonOf(3, 14), 0},
      {"with only another day", R"({"day":13,"focusTimeLength":90})", today, 0},
  };
  Time::SetDate(today);
  for (const auto& [name, total, written, kept] : cases) {
    // Settles any pending change first, or loading would write it over the file made next.
    PlayerDataManager::Flush();
    Files::Write(SavePath(), R"({"data":{"pomodoroTimeData":)" + total + R"(,"stopwatchTimeData":)" + total + "}}");
    // Must follow the write, which sets the time to now. The time of the file tells the month of a
    // total that has only its day, so 14 counts in a file of 14 April and not in one of 14 March.
    std::filesystem::last_write_time(SavePath(), std::chrono::file_clock::from_sys(written));
    PlayerDataManager::Load("");
    Frames();
    for (const PlayerFocusData& loaded : {playerGameData().pomodoroTimeData, playerGameData().stopwatchTimeData}) {
      EXPECT_EQ(loaded.focusTimeLength, kept) << name;
      EXPECT_EQ(std::pair(loaded.day, loaded.date), std::pair(14, 20270414)) << name;
    }
  }
}

TEST_F(AutosaveTest, APendingChangeGoesToTheBackupAndNotOverTheReplacement) {
  // Not written yet: the replacement has to write it into the old folder before that becomes the
  // backup.
  Mark(1);
  WriteMarkedSave("download", 2);
  ReplaceAccountFolder("download", "backup");
  Frames();
  EXPECT_EQ(LoadedMark(), 2);
  EXPECT_EQ(MarkIn("0"), 2);
  EXPECT_EQ(MarkIn("backup"), 1);
}

TEST_F(AutosaveTest, AReplacementThatFailsLeavesTheOldSaveInUse) {
  Mark(1);
  // The first try fails on a new save that cannot be read, the second on a backup name that is
  // already taken by a folder.
  Files::Write(DataFolder() / "broken/PlayerData.es3", "{");
  EXPECT_ANY_THROW(ReplaceAccountFolder("broken", "backup"));
  WriteMarkedSave("download", 2);
  EXPECT_ANY_THROW(ReplaceAccountFolder("download", /*backupFolder=*/"broken"));
  EXPECT_EQ(LoadedMark(), 1);
  Load("");
  EXPECT_EQ(LoadedMark(), 1);
  EXPECT_THAT(Files::ListFolders(DataFolder()), ElementsAre("0", "broken"));
}

TEST_F(AutosaveTest, AReplacementCutShortAfterTheOldFolderLeftIsFinishedByTheNextLoad) {
  // The state such a cut leaves: the new save waits under .incoming and ann has no folder of its
  // own.
  WriteMarkedSave(EncodeAccountFolder("ann") + ".incoming", 2);
  Load("ann");
  EXPECT_EQ(LoadedMark(), 2);
}

TEST_F(AutosaveTest, KilledAtAnyMomentItLeavesTheLastSaveOrTheOneBefore) {
  playerGameData().decorateSaveIds = {std::string(200'000, 'x')};  // long enough to be caught half written
  std::mt19937 random(4);
  for (int round = 0; round < 200; ++round) {
    Flush();
    int begun = LoadedMark();
    int announcements[2];
    ASSERT_EQ(pipe(announcements), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      close(announcements[0]);
      // The child announces each mark before saving it, so when a mark is heard, the save before
      // it is complete.
      for (int mark = begun + 1; write(announcements[1], &mark, sizeof mark) > 0; ++mark) {
        Mark(mark);
        Frames();
      }
      // _exit leaves at once, so the child does not run on into the parent's checks and cleanup.
      _exit(1);
    }
    // While the parent held the writing end, reading would never meet the end of the pipe.
    close(announcements[1]);
    const auto hear = [&] { return read(announcements[0], &begun, sizeof begun) > 0; };
    // One save is timed, so that the kill falls anywhere in the next one on a machine of any speed.
    hear();
    const auto start = std::chrono::steady_clock::now();
    // The second announcement comes when the first save is done, so the difference is the time of
    // one save; the random factor lies from 0 up to 1.
    hear();
    std::this_thread::sleep_for((std::chrono::steady_clock::now() - start) * std::uniform_real_distribution()(random));
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    while (hear()) continue;
    close(announcements[0]);

    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    Load("");
    // Draining the pipe left the last mark announced in begun. If that is 7, a kill before its
    // save was in place leaves 6 and one after it leaves 7; anything else is a lost save.
    ASSERT_THAT(LoadedMark(), testing::AnyOf(begun, begun - 1)) << "round " << round;
  }
  EXPECT_GT(LoadedMark(), 0);
}

TEST_F(AutosaveTest, PicturesComeBackAndAMissingOrBrokenOneIsNull) {
  const Pixels pixels({3, 2}, {10, 20, 30, 255});
  SaveTex("0/preview.png", std::make_shared<Texture>(pixels));
  EXPECT_EQ(LoadTex("0/preview.png")->ReadPixels(), pixels);
  // Null is accepted and leaves no picture to load.
  SaveTex("none.png", nullptr);
  EXPECT_EQ(LoadTex("none.png"), nullptr);
  Files::Write(DataFolder() / "broken.png", "PNG");
  EXPECT_EQ(LoadTex("broken.png"), nullptr);
}

}  // namespace
