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
};

// A save that this build cannot keep whole is copied before it is written over, and the player is told why once.
TEST_F(SaveNoticesTest, ASaveThatCannotBeKeptWholeIsCopiedAndThePlayerIsTold) {
  const std::string newer = std::to_string(VersionToInt(Application::Version()) + 1);
  const std::tuple<const char*, std::string, const char*, const char*> cases[] = {
      {"damaged", R"(,"lastPlayedLevelId":"seven")", "存档有部分内容没能读出，\n原来的文件已另存一份", "save-damaged"},
      {"newer", R"(,"fromALaterBuild":{"a":1},"versionInt":)" + newer, "存档来自更新版本的游戏，原文件已另存一份",
       "save-from-a-newer-build"},
  };
  for (const auto& [why, spoil, told, picture] : cases) {
    SCOPED_TRACE(why);
    SignIn();
    const std::string path = SavePath();
    Quit();
    // Of two members with one name the later counts, so the spoiling goes last.
    const std::string saved = Files::Read(path);
    const std::string original = saved.substr(0, saved.size() - 2) + spoil + "}}";
    Files::Write(path, original);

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

}  // namespace
