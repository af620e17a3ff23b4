/*
 * Plays one account from its first launch through the collage levels, the clock panel, decoration
 * and a room, then carries the save through a local server to a second device and checks it there.
 * The steps form one chain: each begins on the screen where the last one ended, so none can be
 * moved or dropped alone. The level ids and the sticker's name are kept from the first device for
 * the checks at the end.
 */
#include "engine/core/time.h"
#include "menus/menu_test.h"
#include "standins/local_server.h"
#include "support/collage_player.h"
#include "support/room_player.h"

namespace {

constexpr int kFirstChapter = 1001;
constexpr int kRoom = 20001;

void PlayCollage(Player& player) {
  CollagePlayer collage(player);
  collage.WaitUntilPlayable();
  collage.FinishLevel();
  player.Tap(collage.WatchFinale());
  player.WaitFor("Button_Back");
}

void Transfer(Player& player, const char* button) {
  player.Tap(player.WaitFor("btnCloudSaveFile"));
  // The info text reads "加载中..." while the panel is still loading, so the transfer button is left
  // alone until that text has changed.
  player.WaitUntil([] { return Player::Find<Text>("txtCloudInfo").GetText() != "加载中..."; });
  player.Tap(button);
  player.Tap("CloudSaveFilePanel/btnConfirm");
  player.WaitFor(button);
  EXPECT_THAT(Player::Find<Text>("txtSyncResult").GetText(), testing::HasSubstr("成功"));
  player.Tap("CloudSaveFilePanel/btnClose");
}

class JourneyTest : public MenuTest {
 protected:
  /// Starts the game with a server that outlives the player's data folder.
  void LaunchOnline(GamePlayer& player, LaunchOptions options = {}) {
    player.buildSettings.server_url = server_.Url();
    // Both devices sign in with this same id, which lets the second one ask the server for the
    // first one's save.
    player.signIn.heldUnionId = "the same person";
    player.Launch(std::move(options));
  }

 private:
  TempFolder serverFolder_;
  // Declared after its folder, so it is built once the folder exists and destroyed before the
  // folder goes.
  LocalServer server_{serverFolder_.Path(), Time::Now()};
};

TEST_F(JourneyTest, ANewAccountPlaysEveryModeAndTakesItsSaveToAnotherDevice) {
  LaunchOnline(*this);
  if (TryFind("btnLogIn")) Tap("btnLogIn");
  Tap(WaitFor("btnEnterGame"));
  PlayCollage(*this);
  const auto levelIds = Extensions::GetAllLevelIds(Quillory::TbChapter().Get(kFirstChapter), Quillory::Tables());
  for (const int levelId : levelIds) {
    // The level played right after entering the game is completed by now, and any such level is
    // passed over.
    if (Save().GetLevelData(levelId).levelStatus == LevelStatus::Completed) continue;
    Tap(Entrance(levelId));
    PlayCollage(*this);
  }

  Tap(Entrance(3));
  Tap(WaitFor("ClockModePanel/btnBack"));
  WaitFor("Button_Back");

  Tap("Button_Back");
  Tap(WaitFor("btnconfirmUnlockDecorate"));
  for (const char* step : {"btnDecorate", "UnlockNewDecorateModeStickerPanel/btnClose", "CreateNewArea", "btnType1",
                           "Room1", "btnConfirm"}) {
    Tap(WaitFor(step));
  }
  const auto cells = Find("StickerInBoardContent").Children();
  // Only the name is kept, since the node belongs to this run and the other device has to look up
  // its own.
  const std::string sticker = (*std::ranges::find_if(cells, [](const Node* cell) { return cell->IsActive(); }))->Name();
  Tap("StickerInBoardContent/" + sticker);
  Tap("btnSaveAndExit");

  LaunchOnline(*this, {.mode = GameMode::Unpack});
  Tap(WaitFor("btnEnterGame"));
  RoomPlayer::SkipTutorials();  // tests/room plays them
  Tap(WaitFor("Entrance1"));
  RoomPlayer room(*this);
  room.WaitUntilPlayable();
  room.Clean();
  Tap(room.Finish());
  WaitFor("Button_Back");
  Tap("Button_Back");
  Transfer(*this, "btnLocal2Server");
  Quit();

  GamePlayer otherDevice;
  LaunchOnline(otherDevice);
  if (TryFind("btnLogIn")) otherDevice.Tap("btnLogIn");
  Transfer(otherDevice, "btnServer2Local");
  for (const int levelId : levelIds) EXPECT_EQ(Save().GetLevelData(levelId).levelStatus, LevelStatus::Completed);
  EXPECT_EQ(Save().GetLevelData(kRoom).levelStatus, LevelStatus::Completed);
  for (const char* step : {"btnDecorate", "btnEdit"}) otherDevice.Tap(otherDevice.WaitFor(step));
  EXPECT_TRUE(TryFind("StickerInSceneRoot/" + sticker));
}

}  // namespace
