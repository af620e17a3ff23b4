#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "account/login_manager.h"
#include "app/tourist.h"
#include "engine/graphics/texture.h"
#include "engine/panels/panels.h"
#include "engine/scene/scene.h"
#include "foundation/player_data_manager.h"
#include "menus/popups/information_panels.h"
#include "menus/popups/level_rating_panel.h"
#include "menus/popups/new_mode2_level_unlocked_panel.h"
#include "support/put_back.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

using namespace QuilloryUI;

namespace {

/// Under the sanitizers a visit takes seconds, but the count of bytes is exact and whatever is lost is reported.
constexpr int kVisits = __has_feature(address_sanitizer) ? 6 : 50;
/// For the caches that fill after the first visit, the allocator's own among them.
constexpr std::int64_t kSettlingBytes = 192 << 10;
/// Once they are full. The local server keeps each session.
constexpr std::int64_t kBytesPerVisit = 2 << 10;

std::int64_t HeapBytes() {
#if __has_feature(address_sanitizer)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

int CountNodes(const Node& node) {
  int count = 1;
  for (const Node* child : node.Children()) count += CountNodes(*child);
  return count;
}

void TapInTurn(Tourist& tourist, std::initializer_list<const char*> buttons) {
  for (const char* button : buttons) tourist.Tap(tourist.WaitFor(button));
}

/// A round trip from the home screen.
struct Visit {
  const char* name;
  void (*make)(Tourist& tourist);
};

constexpr Visit kVisitsToMake[] = {
    {"Dialogs",
     [](Tourist& tourist) {
       TapInTurn(tourist, {"btnSetting", "btnSelectDifficulty", "SelectDifficultyPanel/btnClose", "btnCopyUserId",
                           "SettingPanel/Button_Close", "btnQuennet", "QuennetPanel/Button_Close", "btnCloudSaveFile",
                           "CloudSaveFilePanel/btnClose"});
       // Those that no button leads to at present.
       Panels::Open<CopyrightPanel>(UILayer::PopUp);
       Panels::Open<FennickPanel>(UILayer::PopUp);
       Panels::Open<CommingSoonPanel>(UILayer::PopUp, {.TypeId = 3});
       Panels::Open<NewMode2LevelUnlockedPanel>(UILayer::PopUp);
       Panels::Open<LevelRatingPanel>(UILayer::PopUp);
       TapInTurn(tourist, {"Answer2", "btnSubmit", "btnGetit", "CommingSoonPanel/btnOk", "FennickPanel/btnClose",
                           "CopyrightPanel/btnOk"});
     }},
    {"FirstLessonAndSigningIn",
     [](Tourist& tourist) {
       PlayerDataManager::playerGameData().completeGuide = false;
       PlayerDataManager::playerGameData().levelId2LevelDataDic.clear();
       TapInTurn(tourist, {"btnEnterGame"});
       tourist.WaitUntil([] { return Player::TryFind("GuideFingerPanel"); });
       LoginManager::LogOut();
       TapInTurn(tourist, {"btnLogIn"});
     }},
    {"Collage",
     [](Tourist& tourist) {
       tourist.EnterCollage();
       TapInTurn(tourist, {"Button_GoBack", "Button_NextChapter", "Button_Back"});
     }},
    {"Clock",
     [](Tourist& tourist) {
       tourist.EnterClock();
       TapInTurn(tourist, {"Button_Setting", "CancelButton", "btnBack", "Button_Back"});
     }},
    {"Room",
     [](Tourist& tourist) {
       tourist.EnterRoom();
       TapInTurn(tourist, {"Button_GoBack", "Button_Back"});
     }},
    {"Decorate",
     [](Tourist& tourist) {
       PlayerDataManager::playerGameData().pendingNewDecorateUnlockLevelIds = {Tourist::kCompletedLevel};
       TapInTurn(tourist, {"btnDecorate", "UnlockNewDecorateModeStickerPanel/btnClose", "CreateNewArea", "btnType1",
                           "Room1", "btnConfirm", "btnSaveAndExit", "btnDeleteSaveFile", "CommonTipPanel/btnConfirm",
                           "SelectDecorateModeSaveFilePanel/btnClose"});
     }},
};

class RevisitTest : public testing::TestWithParam<Visit> {};
INSTANTIATE_TEST_SUITE_P(, RevisitTest, testing::ValuesIn(kVisitsToMake),
                         [](const auto& test) { return test.param.name; });

TEST_P(RevisitTest, LeavesNodesTexturesAndMemoryAsTheFirstVisitDid) {
  // The software rasteriser's own threads let go of a picture that a drawing used when they come to it, which a busy
  // machine delays past the count; drawing on the main thread alone leaves the heap to the game when it is counted.
  const EnvironmentVariable mainThreadAlone("LP_NUM_THREADS", "0");
  Tourist tourist;
  if (GetParam().name == std::string_view("Room")) tourist.options.mode = GameMode::Unpack;
  tourist.BeginAsRegular();
  Tourist::SkipTutorials();
  tourist.frameSeconds = 0.25;
  const auto visit = [&] {
    GetParam().make(tourist);
    tourist.WaitFor("btnEnterGame");
    tourist.WaitUntil([] { return Panels::AllOpen().size() == 1; });
    tourist.Wait(2);
  };

  visit();
  const int nodes = CountNodes(Scene::Root());
  const int textures = Texture::LiveCount();
  const std::int64_t bytes = HeapBytes();
  for (int i = 1; i < kVisits / 2; ++i) visit();
  const std::int64_t bytesHalfway = HeapBytes();
  for (int i = 0; i < kVisits / 2; ++i) visit();
  EXPECT_EQ(CountNodes(Scene::Root()), nodes);
  EXPECT_EQ(Texture::LiveCount(), textures);
  EXPECT_LT(HeapBytes() - bytes, kSettlingBytes);
  EXPECT_LT(HeapBytes() - bytesHalfway, kVisits / 2 * kBytesPerVisit);
}

}  // namespace
