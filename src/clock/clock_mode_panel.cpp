/*
 * Builds and runs the clock screen, with the finished scene of the selected level behind one of
 * three time pages. OnInit derives the game mode, and from then on IsRoom() chooses between
 * collage and room wherever the two differ. PreloadAsync places the scene's pieces over several
 * frames, opens the saved page through ChangeMode and then tells its caller. The ways out share
 * isLeaving_, which keeps a second tap from starting another exit. Adjusting and restarting end in
 * PlayTransition2GameAnim, while the back button goes through the exit transition panel.
 */
#include "clock/clock_mode_panel.h"

#include <algorithm>

#include "config/vectors.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/global_configuration.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "ui/art.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/common_tip_panel.h"
#include "ui/dialogs/exit_game_transition_panel.h"
#include "ui/screens.h"

using PlayerDataManager::playerGameData;
using PlayerDataManager::selectedLevelId;

namespace QuilloryUI {

void ClockModePanel::Configure(const Attributes& attributes) {
  attributes.Read("nightCloud", BgCloudSprites[0]);
  attributes.Read("dayCloud", BgCloudSprites[1]);
}

void ClockModePanel::OnInit() {
  // Must come first: the IsRoom() calls below and in the preload read mode_, which says Level
  // until it is set here.
  mode_ = Utility::LevelId2GameMode(selectedLevelId());
  btnBack->onClick.Register(this, [this] { GoBackHomePage(); });
  btnContinue->onClick.Register(this, [this] { Adjust(); });
  btnRestart->onClick.Register(this, [this] { Restart(); });

  Loading->ShowIdleSky();
  MeteorAnimation->SetActive(!IsRoom());
  btnContinue->GetNode().SetActive(IsRoom());
  // The bool serves as the index: false picks slot 0, the night cloud of a collage, and true picks
  // slot 1, the day cloud of a room.
  imgCloud->SetSprite(BgCloudSprites[IsRoom()]);
  for (ClockPage* page : Pages()) page->Init();
}

// The callback waits until the scene is placed, the page is open and one more frame has ended, so
// the caller does not uncover a half-built screen. An empty callback is skipped.
Task<> ClockModePanel::PreloadAsync(Action callBack) {
  co_await (IsRoom() ? PreloadAsMode2() : PreloadAsMode1());
  ChangeMode();
  co_await EndOfFrame();
  if (callBack) callBack();
}

Task<> ClockModePanel::PreloadAsMode1() {
  const cfg::mode1::Level& levelConfig = Quillory::CurrLevelConf();
  for (const cfg::mode1::Section* section : levelConfig.SectionIds_Ref) {
    for (const std::string& id : section->StickerIds) {
      const cfg::mode1::Sticker& sticker = Quillory::TbSticker().Get(id);
      RoomItemRoot->CreateChild(id).AddComponent<CompletedStickerInScene>().Init(
          sticker, {Extensions::ToEngineVector2(sticker.TargetPos), 0}, loader);
      // Yields after each piece to spread the loading out: 40 stickers take about 40 frames
      // instead of one long stall.
      co_await EndOfFrame();
    }
  }

  ShowArt(*Room, loader, "roombg", AssetName::RoomBg(levelConfig.LevelId));
  SelectedRoomBgCover->GetNode().SetActive(levelConfig.HasForegroundCover);
  if (levelConfig.HasForegroundCover)
    SelectedRoomBgCover->SetSprite(loader.Load<Texture>("roombg", AssetName::RoomBgCover(levelConfig.LevelId)));
  // Levels of other chapter types are done here and keep the stand's picture. The Frame type goes
  // on to replace it and to follow changes of the screen size.
  if (Quillory::CurrDayDreamChapterConf().ChapterType != cfg::mode1::ChapterType::Frame) co_return;

  standPicture_->SetActive(false);
  imgFrameModeBg->GetNode().SetActive(true);
  imgFrameModeBg->SetSprite(loader.Load<Texture>("uibg", "FrameModeBg"));
  FrameModeFrame->SetActive(true);
  FillScreenWithFramedPicture();
  Screen::Resized().Register(this, [this] { FillScreenWithFramedPicture(); });
}

// Scales relative to the present size, so it can run again after each resize. On a 1200 by 2000
// screen a 1000 by 1500 room gets factor 1.2 and becomes 1200 by 1800; a fifth of the 200 left
// over puts it at y 40. The pieces take the same factor to stay in place on the picture. A room
// taller than the screen sits at y 0. The room's width must not be zero, as it is the divisor.
void ClockModePanel::FillScreenWithFramedPicture() {
  constexpr float kShareOfFreeHeightBelow = 0.2f;
  Node& room = Room->GetNode();
  const float factor = Screen::Size().x / room.Size().x;
  room.SetSize(room.Size() * factor);
  RoomItemRoot->SetLocalScale(RoomItemRoot->LocalScale() * factor);
  room.SetAnchoredY(std::max(Screen::Size().y - room.Size().y, 0.f) * kShareOfFreeHeightBelow);
  FrameModeFrame->SetSize(room.Size());
  FrameModeFrame->SetAnchoredPosition(room.AnchoredPosition());
}

Task<> ClockModePanel::PreloadAsMode2() {
  // A room's picture is larger than a collage's, and has a wide clear margin.
  constexpr float kRoomScale = 0.82f;
  constexpr float kRoomY = 30;

  // Iterates over a copy, because the loop suspends between pieces and the saved list could change
  // or reallocate in the meantime.
  for (const CompletedRoomItemInfo& item :
       std::vector(playerGameData().GetLevelData().playerCompletedLevelProgressMode2Data.completedRoomItemInfos)) {
    // A saved piece whose id the configuration lacks is logged and left out, and the rest of the
    // room still loads.
    const auto* config = Quillory::TbStickerMode2().GetOrDefault(item.stickerId);
    if (!config) {
      Log::Error("{} StickerConf不存在!!", item.stickerId);
      continue;
    }
    RoomItemRoot->CreateChild(item.stickerId)
        .AddComponent<CompletedMode2StickerInScene>()
        .Init(*config, item.stickerResId, item.position, item.orientation, loader);
    co_await EndOfFrame();
  }

  Room->SetSprite(loader.Load<Texture>("roombg", AssetName::RoomBg(selectedLevelId())));
  Room->GetNode().SetSize({GlobalConfiguration::RoomSizeX, GlobalConfiguration::RoomSizeY});
  Room->GetNode().SetLocalScale(kRoomScale);
  Room->GetNode().SetAnchoredY(kRoomY);
}

void ClockModePanel::ChangeMode() {
  const ClockModeSettingData& settings = playerGameData().clockModeSettingData;
  for (ClockPage* page : Pages()) page->Close();
  // The enum value is the index into Pages(), so the two orders must agree and the saved value
  // must lie within 0 to 2. Open() also refreshes the page, which is how newly confirmed settings
  // reach it.
  Pages()[static_cast<int>(settings.selectedClockMode)]->Open();
  Audio::PlayMusic(settings.selectedBgmId == 0 ? "BGM_Rain" : "BGM_Sea");
}

void ClockModePanel::GoBackHomePage() {
  // Sets the flag and tests its former value in one step, so a second tap does nothing, and
  // neither do Adjust and Restart from now on.
  if (std::exchange(isLeaving_, true)) return;
  // Captures the mode by value rather than the panel, since the panel is closed before the mode is
  // used.
  const auto showSelection = [mode = mode_] {
    Panels::Close<ClockModePanel>();
    Panels::Open(Screens::SelectGameMode, UILayer::Common, {mode});
  };
  Panels::Open<ExitGameTransitionPanel>(UILayer::PopUp, {showSelection});
}

void ClockModePanel::Adjust() {
  if (isLeaving_) return;
  // Raises isLeaving_ at once, so a repeated tap cannot count the adjustment twice.
  PlayTransition2GameAnim(OpenGameMainMode2PanelFrom::Adjustment);
  PlayerLevelLogData& log = playerGameData().GetLevelLogData();
  log.unpackModeAdjustmentLogData = {};
  ++log.enter_adjustment_count;
  PlayerDataManager::Save();
  EventTrackManager::AddEnterAdjustmentTrack();
}

void ClockModePanel::Restart() {
  if (isLeaving_) return;
  if (!IsRoom()) {
    EventTrackManager::AddEnterLevelTrack();
    return PlayTransition2GameAnim(OpenGameMainMode2PanelFrom::Game);
  }
  // The answer comes later, when this panel may be gone or already on its way out, so both are
  // checked again before progress is cleared.
  const auto confirm = [self = Handle(this)] {
    if (self && !self->isLeaving_) self->RestartRoom();
  };
  Panels::Open<CommonTipPanel>(UILayer::PopUp,
                               {.contentStr = "重新开始本关后，会丢失关卡当前的摆放记录。确定要重新开始吗？",
                                .confirmCallback = confirm,
                                .cancelCallback = [] {}});
}

void ClockModePanel::RestartRoom() {
  PlayerLevelData& level = playerGameData().GetLevelData();
  level.ClearLevelProgressData();
  // Follows the clearing above, so that the cleared level is left marked as begun. The time stamp
  // is likewise written after the log's reset.
  level.playerLevelProgressMode2Data.levelStatus = LevelStatus::PlayButNotCompleted;
  level.ResetLevelLogData();
  level.playerLevelLogData.timeStamp = Time::UnixMilliseconds();
  EventTrackManager::AddEnterUnpackLevelTrack();
  PlayTransition2GameAnim(OpenGameMainMode2PanelFrom::Game);
}

void ClockModePanel::PlayTransition2GameAnim(OpenGameMainMode2PanelFrom from) {
  constexpr float kHopHeight = 150;
  constexpr float kHopSeconds = 0.5f;
  constexpr float kFallDepth = 2620;
  constexpr float kFallSeconds = 0.6f;
  using namespace Easings;

  isLeaving_ = true;
  Panels::Open<BehaviourMaskPanel>(UILayer::InputMask);
  const auto onEnd = [this] {
    CloseSelf();
    if (IsRoom()) Panels::Close<BehaviourMaskPanel>();  // a collage level does that itself, when its play starts
  };
  // Read before the tweens move the stand, so that hop and fall are both measured from its resting
  // place. From y 0 it rises to 150, then drops to -2620.
  const float standY = imgTaizi->AnchoredPosition().y;
  // Joined tweens run beside the last appended one: the buttons and pages fade during the 0.5
  // second hop, and the cloud and frame background go with the 0.6 second fall. The loading
  // transition therefore starts after about 1.1 seconds.
  Sequence(this)
      .Append(Tweens::AnchorPosY(*imgTaizi, standY + kHopHeight, kHopSeconds).SetEase(OutSine))
      .Join(Tweens::Fade(*TopButtons, 0, kHopSeconds))
      .Join(Tweens::Fade(*pagesGroup_, 0, kHopSeconds))
      .Append(Tweens::AnchorPosY(imgCloud->GetNode(), -kFallDepth, kFallSeconds).SetEase(InOutSine))
      .Join(Tweens::Fade(*imgFrameModeBg, 0, kFallSeconds).SetEase(InOutSine))
      .Join(Tweens::AnchorPosY(*imgTaizi, standY - kFallDepth, kFallSeconds).SetEase(InOutSine))
      .AppendCallback([this, from, onEnd] {
        MeteorAnimation->SetActive(false);
        Loading->Play(LoadingTransition::OfSelectedLevel(from), onEnd);
      });
}

}  // namespace QuilloryUI
