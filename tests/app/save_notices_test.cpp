#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <set>

#include "app/tourist.h"
#include "decorate/decorate_save_storage.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"
#include "support/engine_test.h"

namespace {

using namespace PlayerDataManager;

class SaveNoticesTest : public testing::Test, public Tourist {
 protected:
  /// On the system's clock, the login made here is still good in the real game, which then signs in by itself.
  void SignIn(bool onTheSystemsClock = false) {
    Launch(options);
    if (onTheSystemsClock) Time::SetDate(std::chrono::system_clock::now());
    WaitUntil([] { return TryFind("btnLogIn") || TryFind("btnEnterGame"); });
    if (TryFind("btnLogIn")) Tap("btnLogIn");
    WaitFor("btnEnterGame");
  }
  std::string SavePath() const { return DataFolder() / CurrentAccountFolder() / kSaveFileName; }
  /// Plays a first time, then puts the members into the record in the save file that was written, each in the place of
  /// the first member of its name or after the others, and quits. Gives the file's path and its spoilt bytes.
  std::pair<std::string, std::string> SpoilSave(const std::string& members, bool onTheSystemsClock = false) {
    SignIn(onTheSystemsClock);
    const std::string path = SavePath();
    Quit();
    JsonObject record = *JsonValue::Parse(Files::Read(path))[PlayerDataKey].As<JsonObject>();
    const JsonValue spoilt = JsonValue::Parse("{" + members.substr(1) + "}");
    std::set<std::string> put;
    for (const JsonMember& member : *spoilt.As<JsonObject>()) {
      const auto same = std::ranges::find(record, member.key, &JsonMember::key);
      if (put.insert(member.key).second && same != record.end()) {
        *same = member;
      } else {
        record.push_back(member);
      }
    }
    const std::string original = JsonValue(JsonObject{{PlayerDataKey, std::move(record)}}).Dump();
    Files::Write(path, original);
    return {path, original};
  }
};

// A save that this build cannot keep whole is copied before it is written over, and the player is told why once.
TEST_F(SaveNoticesTest, ASaveThatCannotBeKeptWholeIsCopiedAndThePlayerIsTold) {
  const std::string newer = std::to_string(VersionToInt(Application::Version()) + 1);
  const std::tuple<const char*, std::string, const char*, const char*> cases[] = {
      {"damaged", R"(,"lastPlayedLevelId":"seven")", "存档有部分内容没能读出，\n原来的文件已另存一份", "save-damaged"},
      {"newer", R"(,"fromALaterBuild":{"a":1},"versionInt":)" + newer, "存档来自更新版本的游戏，原文件已另存一份",
       "save-from-a-newer-build"},
      {"damaged", R"(,"lastPlayedLevelId":1e400)", "存档有部分内容没能读出，\n原来的文件已另存一份",
       "save-damaged-by-a-number-beyond-a-double"},
      {"damaged", R"(,"levelId2LevelDataDic":{"10055":{"LevelId":10055,"levelStatus":2},"010055":{"LevelId":10055}})",
       "存档有部分内容没能读出，\n原来的文件已另存一份", "save-damaged-by-a-level-saved-twice"},
      {"damaged", R"(,"lastPlayedLevelId":10055,"lastPlayedLevelId":-1)",
       "存档有部分内容没能读出，\n原来的文件已另存一份", "save-damaged-by-a-key-given-twice"},
  };
  for (const auto& [why, spoil, told, picture] : cases) {
    SCOPED_TRACE(why);
    const auto [path, original] = SpoilSave(spoil);

    SignIn();
    WaitUntil([] { return TryFind("txtToastContent"); });
    EXPECT_EQ(Find<Text>("txtToastContent").GetText(), told);
    Wait(0.3);
    Screenshot(picture);
    const std::vector<std::string> copies = KeptCopies(why, CurrentAccountFolder());
    ASSERT_THAT(copies, testing::SizeIs(1));
    EXPECT_EQ(Files::Read(copies[0]), original);
    Files::Delete(copies[0]);
  }
}

// A newer build may write numbers beyond any that this one holds under keys that this one does not know, and any float
// may be -0. The save opens without a word, and its first write keeps each as it was, so that the next stays the same.
TEST_F(SaveNoticesTest, NumbersBeyondThisBuildsComeBackAsTheyWereWrittenFromTheFirstWriteOn) {
  const std::string numbers = R"("fromALaterBuild":[1e400,12345678901234567891,18446744073709551615,-0.0,1.50])";
  const auto [path, original] = SpoilSave("," + numbers + R"(,"playerSettings":{"musicVolume":-0.0})");

  SignIn();
  Wait(1);
  EXPECT_FALSE(TryFind("txtToastContent")) << Find<Text>("txtToastContent").GetText();
  Quit();
  const std::string written = Files::Read(path);
  EXPECT_NE(written, original);
  EXPECT_THAT(written, testing::HasSubstr(numbers));
  EXPECT_THAT(written, testing::HasSubstr(R"("musicVolume":-0,)"));
  SignIn();
  Quit();
  EXPECT_EQ(Files::Read(path), written);
  EXPECT_THAT(KeptCopies("damaged", CurrentAccountFolder()), testing::IsEmpty());
}

// Another writer may escape the strings that it puts under keys of its own, as JSON allows, even with half of a
// surrogate pair, and may put keys beside the record in the file's own object. The save opens without a word, the
// player goes on into the game, and each comes back as it was written.
TEST_F(SaveNoticesTest, WhatAnotherWriterPutsWhereThisBuildDoesNotLookComesBackByteForByte) {
  const std::string strings =
      R"("fromAnotherWriter":{"a\u00e9":"a\nb\/c\u00e9\ud83d\ude00","lone":["\ud800","\udc00"]})";
  const std::string beside = R"(,"besideTheRecord":{"note":"\uDBFF","n":-0.0})";
  SignIn();
  playerGameData().completeGuide = true;  // so that 进入梦境 leads on to the chapters
  PlayerDataManager::Save();
  const std::string path = SavePath();
  Quit();
  const std::string saved = Files::Read(path);
  const std::string original = saved.substr(0, saved.size() - 2) + "," + strings + "}" + beside + "}";
  Files::Write(path, original);

  SignIn();
  Tap("btnEnterGame");
  WaitUntil([] { return TryFind("Button_NextChapter") || TryFind("btnGetit"); });
  ASSERT_FALSE(TryFind("btnGetit")) << Find<Text>("txtContent").GetText();
  EXPECT_FALSE(TryFind("txtToastContent")) << Find<Text>("txtToastContent").GetText();
  playerGameData().ClickFennickAD = true;  // a change of this build's own, which the save is written for
  PlayerDataManager::Save();
  Quit();
  const std::string written = Files::Read(path);
  EXPECT_THAT(written, testing::HasSubstr(R"("ClickFennickAD":true)"));
  EXPECT_THAT(written, testing::HasSubstr(strings));
  EXPECT_THAT(written, testing::EndsWith(beside + "}"));
  SignIn();
  Quit();
  EXPECT_EQ(Files::Read(path), written);
  EXPECT_THAT(KeptCopies("damaged", CurrentAccountFolder()), testing::IsEmpty());
}

// JSON writes 0 as -0 too. In a whole number, such as the last level played, a focus day's date, a paste's order or a
// level's status, it is 0, and nothing was lost.
TEST_F(SaveNoticesTest, MinusZeroInAWholeNumberIsZeroAndSaysNothing) {
  const auto [path, original] =
      SpoilSave(R"(,"lastPlayedLevelId":-0,"pomodoroTimeData":{"day":-0,"date":-0,"focusTimeLength":5},)"
                R"("levelId2LevelDataDic":{"10055":{"LevelId":10055,"levelStatus":-0,"playerLevelProgressData":)"
                R"({"pastedStickerInfos":[{"stickerId":"10055-1","fromStickerId":"10055-1","pasteOrder":-0}]}}})");

  SignIn();
  Wait(1);
  EXPECT_FALSE(TryFind("txtToastContent")) << Find<Text>("txtToastContent").GetText();
  EXPECT_EQ(playerGameData().lastPlayedLevelId, 0);
  EXPECT_THAT(playerGameData().GetLevelProgressData(10055).pastedStickerInfos,
              testing::ElementsAre(testing::Field(&PastedStickerInfo::pasteOrder, 0)));
  Quit();
  EXPECT_THAT(Files::Read(path), testing::HasSubstr(R"("lastPlayedLevelId":0,)"));
  EXPECT_THAT(KeptCopies("damaged", CurrentAccountFolder()), testing::IsEmpty());
}

// A kill can fall between keeping the copy and writing the save, or while either is written, and the notice of that
// frame is never drawn. The next start finds a copy that holds the save as it is: the save was not written since, so
// that copy stands for the one to be kept, and the player is told of it as the save is written over. The start after
// that finds a save written since the copy, and says nothing.
TEST_F(SaveNoticesTest, ACopyThatAKillLeftBesideTheSaveIsToldOnceAndNeverMadeAgain) {
  const std::string newer = std::to_string(VersionToInt(Application::Version()) + 1);
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"damaged", R"(,"lastPlayedLevelId":"seven")", "存档有部分内容没能读出，\n原来的文件已另存一份"},
      {"newer", R"(,"versionInt":)" + newer, "存档来自更新版本的游戏，原文件已另存一份"},
  };
  for (const auto& [why, spoil, told] : cases) {
    SCOPED_TRACE(why);
    const auto [path, original] = SpoilSave(spoil);
    const std::string copy = path + "." + why + "-20270101-120000";
    Files::Write(copy, original);
    Files::Write(path + ".tmp", R"({"data":{"us)");
    Files::Write(copy + "-2.tmp", R"({"data":{"us)");

    SignIn();
    WaitUntil([] { return TryFind("txtToastContent"); });
    Wait(1);
    EXPECT_THAT(Toasts(), testing::ElementsAre(testing::Field(&ToastOnScreen::text, told)));
    EXPECT_THAT(KeptCopies(why, CurrentAccountFolder()), testing::ElementsAre(copy));
    for (const std::string& name : Files::List(std::filesystem::path(path).parent_path()))
      EXPECT_FALSE(name.ends_with(".tmp")) << name;
    EXPECT_NE(Files::Read(path), original) << "the save itself is written";

    SignIn();
    Wait(1);
    EXPECT_FALSE(TryFind("txtToastContent")) << "the player was told when the save was written over";
    EXPECT_THAT(KeptCopies(why, CurrentAccountFolder()), testing::ElementsAre(copy));
    Files::Delete(copy);
  }
}

// The same kill, as the list of works records a preview in a work that was read only in part.
TEST_F(SaveNoticesTest, ACopyThatAKillLeftBesideAWorkIsToldOnceAndNeverMadeAgain) {
  BeginAsRegular();
  DecorateMode::DecorateSaveData work{.roomType = 1, .roomKey = 3};
  DecorateMode::DecorateSaveStorage::Save(&work);
  playerGameData().decorateSaveIds.push_back(work.id);
  PlayerDataManager::Save();
  const std::string path = DataFolder() / DecorateMode::DecorateSaveStorage::BuildFilePath(work.id);
  Quit();
  const Bytes original = R"({"data":{"roomType":1,"roomKey":3,"stickers":[{"stickerId":"10055-6","posX":"left"}]}})";
  Files::Write(path, original);
  const std::string copy = path + ".damaged-20270101-120000";
  Files::Write(copy, original);
  Files::Write(path + ".tmp", R"({"data":{"roomT)");
  Files::Write(copy + "-2.tmp", R"({"data":{"ro)");
  const auto copies = [&] {
    std::vector<std::string> found;
    for (const std::string& name : Files::List(std::filesystem::path(path).parent_path())) {
      if (name.starts_with(std::filesystem::path(path).filename().string() + ".")) found.push_back(name);
    }
    return found;
  };
  const auto openWorks = [&] {
    SignIn();
    Tap(WaitFor("btnDecorate"));
    WaitFor("DecorateSaveFileItemRoot");
    Wait(1);  // the preview is drawn and recorded in the work
  };

  const LogCapture log;
  openWorks();
  EXPECT_THAT(Toasts(), testing::ElementsAre(testing::Field(&ToastOnScreen::text, testing::HasSubstr("作品"))));
  Screenshot("work-kept-before-a-kill");
  EXPECT_THAT(copies(), testing::ElementsAre(std::filesystem::path(copy).filename()));
  EXPECT_NE(Files::Read(path), original) << "the work itself is written";
  EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("stickers[0].posX")));

  openWorks();
  EXPECT_THAT(Toasts(), testing::IsEmpty()) << "the player was told when the work was written over";
  EXPECT_THAT(copies(), testing::ElementsAre(std::filesystem::path(copy).filename()));
}

// The same kill in the real game, at the rename that would put the written save in place of the one that it read.
TEST_F(SaveNoticesTest, AKillAtTheSavesRenameInTheRealGameIsToldAtTheNextStart) {
  const auto [path, original] = SpoilSave(R"(,"lastPlayedLevelId":"seven")", true);

  // The game dies by the kill as soon as it renames the written temporary to the save; the time limit only ends a
  // game that never does. The tracer tells a rename by the name that it renames from, so the filter names the
  // temporary.
  const std::string command = fmt::format(
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 strace -f -qq -o /dev/stdout -P '{}.tmp' "
      "-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL:when=1 '{}' "
      "--data-dir '{}' 2>&1",
      path, (BuildFolder() / "bin/quillory").string(), DataFolder().string());
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  pclose(pipe);
  ASSERT_TRUE(Files::Exists(path + ".tmp")) << "the game never reached the rename:\n" << output;
  EXPECT_EQ(Files::Read(path), original);
  const std::vector<std::string> copies = KeptCopies("damaged", std::filesystem::path(path).parent_path().filename());
  ASSERT_THAT(copies, testing::SizeIs(1)) << output;
  EXPECT_EQ(Files::Read(copies[0]), original);

  SignIn();
  WaitUntil([] { return TryFind("txtToastContent"); });
  EXPECT_THAT(Toasts(), testing::ElementsAre(testing::Field(&ToastOnScreen::text, testing::HasSubstr("另存一份"))));
  EXPECT_THAT(KeptCopies("damaged", CurrentAccountFolder()), testing::ElementsAre(copies[0]));
  EXPECT_NE(Files::Read(path), original);
  EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

}  // namespace
