#include <gmock/gmock.h>

#include "app/tourist.h"
#include "engine/canvas/text.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"

namespace {

using namespace PlayerDataManager;

class SaveNoticesTest : public testing::Test, public Tourist {
 protected:
  void SignIn() {
    Launch(options);
    WaitUntil([] { return TryFind("btnLogIn") || TryFind("btnEnterGame"); });
    if (TryFind("btnLogIn")) Tap("btnLogIn");
    WaitFor("btnEnterGame");
  }
  std::string SavePath() const { return DataFolder() / CurrentAccountFolder() / kSaveFileName; }
  /// Plays a first time, then adds the members to the record in the save file that was written, and quits. Gives the
  /// file's path and its spoilt bytes.
  std::pair<std::string, std::string> SpoilSave(const std::string& members) {
    SignIn();
    const std::string path = SavePath();
    Quit();
    // Of two members with one name the later counts, so the spoiling goes last.
    const std::string saved = Files::Read(path);
    const std::string original = saved.substr(0, saved.size() - 2) + members + "}}";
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

// A kill can fall between keeping the copy and writing the save, or while either is written. The next start finds what
// it left: the copy already holds the save as it is, so nothing is copied again and the player is not told again.
TEST_F(SaveNoticesTest, WhatAKillLeftBesideTheSaveMakesNoSecondCopyNorNoticeAndIsCleared) {
  const std::string newer = std::to_string(VersionToInt(Application::Version()) + 1);
  const std::pair<const char*, std::string> cases[] = {
      {"damaged", R"(,"lastPlayedLevelId":"seven")"},
      {"newer", R"(,"versionInt":)" + newer},
  };
  for (const auto& [why, spoil] : cases) {
    SCOPED_TRACE(why);
    const auto [path, original] = SpoilSave(spoil);
    const std::string copy = path + "." + why + "-20270101-120000";
    Files::Write(copy, original);
    Files::Write(path + ".tmp", R"({"data":{"us)");
    Files::Write(copy + "-2.tmp", R"({"data":{"us)");

    SignIn();
    Wait(1);
    EXPECT_FALSE(TryFind("txtToastContent")) << "the player was told when the copy was made";
    EXPECT_THAT(KeptCopies(why, CurrentAccountFolder()), testing::ElementsAre(copy));
    for (const std::string& name : Files::List(std::filesystem::path(path).parent_path()))
      EXPECT_FALSE(name.ends_with(".tmp")) << name;
    EXPECT_NE(Files::Read(path), original) << "the save itself is written";
    Files::Delete(copy);
  }
}

}  // namespace
