/*
 * Plays one of three timelines for a won level and ends by bringing up the button that leaves it.
 * Play picks the timeline by the chapter; each one locks the controls before it moves anything,
 * and has confetti and the ending dialogue along the way. Two of them hand over to LightUpThenTalk
 * at their end. The irregular one is a coroutine: it waits for the room to settle and for the
 * dialogue, then builds the collage of the level's group and flies the picture into it.
 */
#include "collage/parts/finale.h"

#include <fmt/core.h>

#include <algorithm>

#include "collage/game_main_panel.h"
#include "config/catalogue.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "foundation/global_configuration.h"
#include "foundation/original_size_db.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "ui/animations.h"
#include "ui/rect_geometry.h"

// The timelines below are choreography: their figures, in seconds, mean nothing by themselves and stand where they act.
using namespace Easings;
using namespace Tweens;

namespace {

/// The share of the screen's height by which the view's middle stands above the screen's, to make room for the tray.
constexpr float kViewLift = 0.15f;

// Grows the button from nothing with a small overshoot. It takes no presses until the 0.64 seconds
// (0.25 + 0.15 + 0.14 + 0.1) are over, so a tap cannot hit it while it is still swinging.
void PopIn(Button& button) {
  Node& node = button.GetNode();
  node.SetLocalScale(0);
  node.SetActive(true);
  button.SetInteractable(false);
  Sequence(node)
      .Append(Scale(node, 1.07f, 0.25f).SetEase(OutCubic))
      .Append(Scale(node, 0.96f, 0.15f).SetEase(OutQuad))
      .Append(Scale(node, 1.01f, 0.14f).SetEase(OutQuad))
      .Append(Scale(node, 1, 0.1f).SetEase(OutSine))
      .AppendCallback([&button] { button.SetInteractable(true); });
}

// The target is worked out when this is called, which is while the timeline is being built. A move
// of the node between then and the start of the tween is not added to it.
Tween MoveDown(Node& node, float distance, float seconds) {
  return AnchorPosY(node, node.AnchoredPosition().y - distance, seconds);
}

bool IsCompleted(int levelId) {
  return PlayerDataManager::playerGameData().GetLevelData(levelId).levelStatus == LevelStatus::Completed;
}

}  // namespace

void Finale::Init() {
  Button_GameOver->onClick.Register(this, [this] { panel.GoBackHomePage(); });
  btnStageComplete->onClick.Register(this, [this] { panel.GoBackHomePage(); });
  btnNextDream->onClick.Register(this, [this] { GoToNextDream(); });
}

void Finale::Play(bool isFirstCompletion) {
  // Asked before the chapter type, so an irregular chapter gets the collage even if its type is
  // Frame.
  if (Extensions::IsIrregular(panel.Chapter())) {
    PlayGameOverAnimationInIrregularMode(isFirstCompletion);
  } else if (panel.Chapter().ChapterType == cfg::mode1::ChapterType::Frame) {
    PlayGameOverAnimationInFrameMode();
  } else {
    PlayGameOverAnimation();
  }
}

void Finale::LockStickerUIOnGameOver() {
  panel.SetControlsEnabled(false);
  panel.camera.StopGliding();
  for (StickerInScene* slot : panel.slots.All()) slot->disableClick = true;
  // From here on the panel ignores difficulty changes, which would otherwise restart or complete a
  // section under the celebration.
  hasBegun_ = true;
}

void Finale::ShowCaiDaiAnim() {
  constexpr float kLifeSeconds = 4;
  // Plays a copy and leaves the template untouched. The copy is destroyed after four seconds.
  Particles& confetti = Instantiate(*caidai, panel.GetNode());
  confetti.GetNode().SetActive(true);
  confetti.GetNode().SetPosition(GameOverCaidaiPos->Position());
  confetti.Play();
  After(this, kLifeSeconds, [&confetti] { confetti.GetNode().Destroy(); });
  Audio::PlaySound("SoundEffect_LevelCompleted");
}

Tween Finale::FadeTrayOut() {
  auto& tray = FindPart<CanvasGroup>(panel.tray.StickerSoloSV->GetNode());
  // Takes effect as soon as the timeline is built, not when the fade begins: in
  // PlayGameOverAnimation the tray stops taking touches 3.733 seconds before it starts to fade.
  tray.blocksRaycasts = false;
  return Fade(tray, 0, 0.866f).SetEase(InOutQuad);
}

// Appends to the end of the given sequence, so the caller must have added everything else first.
// Without a pass light the dialogue follows at once. The leave button appears only when the
// dialogue calls back.
void Finale::LightUpThenTalk(const Sequence& sequence) {
  if (panel.LevelConfig().HasPassLight) sequence.Append(Fade(*panel.backdrop.imgShadow, 1, 0.5f).SetEase(InOutQuad));
  sequence.AppendCallback([this] {
    dialogue_->BeginDialog(panel.slots.ById(), panel.LevelConfig().LevelId, [this] { PopIn(*Button_GameOver); });
  });
}

void Finale::PlayGameOverAnimation() {
  constexpr float kCurtainCall = 3.466f;
  constexpr float kLightsUp = 7.033f;
  LockStickerUIOnGameOver();

  Node& room = *panel.camera.Room;
  Node& tray = panel.tray.StickerSoloSV->GetNode();
  const Sequence sequence(this);
  sequence.Append(AnchorPos(room, Vec2(0), 0.6f))
      .Join(Scale(room, 1, 0.6f))
      .InsertCallback(1.3f, [this] { ShowCaiDaiAnim(); })
      .Insert(kCurtainCall, MoveDown(tray, tray.Size().y, 2).SetEase(InOutQuad))
      .Insert(kCurtainCall,
              MoveDown(*panel.camera.StickerInSceneItems, kViewLift * Screen::Size().y, 1.9f).SetEase(InOutQuad))
      .Insert(kCurtainCall, Fade(*ImgTaizi, 1, 0.5f).SetEase(InOutQuad))
      .Insert(kCurtainCall, Fade(*panel.backdrop.Image_GameOverCloud, 1, 0.5f).SetEase(InOutQuad))
      .Insert(3.733f, FadeTrayOut());
  // Pads the timeline so that the light comes on at 7.033 seconds. The tray's descent ends last,
  // at 3.466 + 2 = 5.466, which leaves 1.567 to wait. A longer tween above would shrink this gap,
  // and one that ends after kLightsUp would make it negative.
  sequence.AppendInterval(kLightsUp - sequence.Duration());
  if (!panel.LevelConfig().HasPassLight && !panel.LevelConfig().EndingDialogue.empty()) sequence.AppendInterval(0.1f);
  LightUpThenTalk(sequence);
}

void Finale::PlayGameOverAnimationInFrameMode() {
  LockStickerUIOnGameOver();

  // The room is exactly as large as its picture.
  Node& room = *panel.camera.Room;
  // Shrinks a room whose frame would overrun the reference width, but never enlarges one: at 1.25
  // times that width the scale is 0.8, at half of it 1.
  const float scale = std::min(Screen::kReferenceSize.x / (room.Size().x + RoomBackdrop::kFrameWidth), 1.f);
  const float topAlignedY = (Screen::Size().y - room.Size().y) / 2;
  // Halfway between the lower edge of the unscaled room, once it hangs in the middle, and the
  // bottom of the screen. With a screen 2000 high and a room of 1200, topAlignedY is 400 and the
  // button sits at -800, between -600 and -1000.
  Button_GameOver->GetNode().SetLocalPosition(Vec2(0, (topAlignedY - Screen::Size().y) / 2));

  LightUpThenTalk(Sequence(this)
                      .AppendInterval(0.7f)
                      .Append(Move(room, {0, topAlignedY, 0}, 0.6f))
                      .Join(Scale(room, scale, 0.6f))
                      .AppendCallback([this] { ShowCaiDaiAnim(); })
                      .Append(Move(room, Vec3(0), 1.9f).SetEase(InOutQuad))
                      .Insert(0.7f, FadeTrayOut())
                      .AppendInterval(1));
}

Task<> Finale::PlayGameOverAnimationInIrregularMode(bool isFirstCompletion) {
  const cfg::mode1::Level& level = panel.LevelConfig();
  const auto* entry = Extensions::TryFindLevelGroupOfLevel(panel.Chapter(), level.LevelId, Quillory::Tables());
  // Without a group there is no collage to land in, so this returns before anything is locked.
  if (!entry) co_return;
  LockStickerUIOnGameOver();
  // Decides between the button to the next chapter and the plain one. The check reads the save, so
  // this level must already be stored as completed when the finale starts.
  const bool finishesChapter =
      isFirstCompletion &&
      std::ranges::all_of(Extensions::GetAllLevelIds(panel.Chapter(), Quillory::Tables()), IsCompleted);

  Node& room = *panel.camera.Room;
  const Tween settling = Sequence(this)
                             .AppendInterval(0.7f)
                             .Append(Scale(room, level.MagnifierSettings.Min, 0.7f))
                             .Join(AnchorPos(room, panel.backdrop.defaultRoomPos, 0.7f));
  // Holds the dialogue back until the sequence has ended, 1.4 seconds after it began.
  co_await Until([&] { return !settling.IsActive(); });
  co_await dialogue_->BeginDialog(panel.slots.ById(), level.LevelId);

  FillInTitle();
  FlyIntoCollage(BuildCollage(*entry), finishesChapter ? *btnNextDream : *btnStageComplete);
}

// Fills the preview root with one cover per layer of the group and works out where the flying
// picture has to land. Covers and picture share one scale and one shift, or the picture would miss
// its gap.
Finale::Landing Finale::BuildCollage(const cfg::mode1::LevelGroupWithPos& entry) {
  constexpr float kCoverScale = 0.9f;
  constexpr float kScreenMargin = 30;

  const cfg::mode1::Level& level = panel.LevelConfig();
  const float scale = level.CoverBgRatio * kCoverScale * GlobalConfiguration::StickerSizeRatio;
  const Vec2 place = IrregularModePreviewRoot->LocalToWorld().Point(panel.LayerOffset() * scale);
  // How far from the middle the centre of the picture may lie on each axis with the margin kept.
  // On a screen 1000 wide, a picture of 400 at scale 0.5 gets 500 - 30 - 100 = 370.
  const Vec2 reach =
      Screen::Size() / 2.f - kScreenMargin - panel.backdrop.SelectedRoomBg->GetNode().Size() * scale / 2.f;
  // Moves the collage just enough to bring the picture within reach. With a reach of 370, a place
  // at 450 gives -80, one at -450 gives 80, and one at 200 gives 0. The group's own position is
  // added afterwards and is not limited.
  const Vec2 shift = glm::max(-reach - place, 0.f) - glm::max(place - reach, 0.f) + VectorOrZero(entry.Position);

  Landing landing{place + shift, scale, nullptr};
  for (const cfg::mode1::LayerInLevelGroup* layer :
       Extensions::GetLevelGroup(entry, Quillory::Tables())->LayerIds_Ref) {
    if (!layer) continue;
    // This level shows its locked cover although it is won, because the flying picture is about to
    // land on it.
    const bool showsCover = layer->LevelId != level.LevelId && IsCompleted(layer->LevelId);
    const char* bundle = showsCover ? "levelcover" : "lockedlevelcover";
    const std::string asset =
        showsCover ? AssetName::LevelCover(layer->LevelId) : AssetName::LockedLevelCover(layer->LevelId);
    Image& cover = Instantiate(*IrregularModePreviewItem, *IrregularModePreviewRoot);
    cover.SetSprite(panel.loader.Load<Texture>(bundle, asset));
    ImageOriginalSizeEx::SetNativeSizeOriginal(&cover, bundle, asset);

    Node& node = cover.GetNode();
    node.SetActive(true);
    node.SetSize(node.Size() * kCoverScale);
    node.SetAnchoredPosition(Extensions::ToEngineVector2(layer->Position) * scale + shift);
    if (layer->LevelId == level.LevelId) landing.ownCover = &node;
  }
  return landing;
}

void Finale::FlyIntoCollage(const Landing& landing, Button& leaveButton) {
  RoomBackdrop& backdrop = panel.backdrop;
  Node& picture = backdrop.SelectedRoomBg->GetNode();
  Node& collage = *IrregularModePreviewRoot;

  // The stage, the clouds and the collage appear in one go, two seconds in, while the working
  // space starts to fade.
  const auto showCollage = [this, &backdrop] {
    backdrop.Image_Cloud->SetAnchoredY(backdrop.Image_Cloud->AnchoredPosition().y - kViewLift * Screen::Size().y);
    ImgTaizi->SetAlpha(1);
    backdrop.Image_GameOverCloud->SetAlpha(1);
    IrregularModePreviewRoot->SetActive(true);
  };
  // At the same moment, or the collage would cover the room.
  const auto liftPicture = [this, &backdrop, &picture] {
    picture.SetParent(*IrregularModePreviewRoot);
    // The items and the cover of the room become children of the picture, so the scaling and the
    // flight below carry them along.
    RoomItemRoot->SetParent(picture);
    backdrop.SelectedRoomBgCover->GetNode().SetParent(picture);
  };
  // Copies the pointer, because the landing is a temporary of the caller and is gone when this
  // runs. The picture moves to the place right after its own cover among the siblings, ahead of
  // the layers that follow.
  const auto land = [&picture, ownCover = landing.ownCover] {
    if (ownCover) picture.SetSiblingIndex(ownCover->SiblingIndex() + 1);
    Audio::PlaySound("SoundEffect_Place");
  };
  const auto showTitle = [this, &leaveButton] {
    Title->SetLocalScale(0);
    Title->SetActive(true);
    // The button waits for the title, so the level cannot be left from here before the title has
    // finished popping up.
    Utility::PopUpAnimation(*Title).OnComplete([&leaveButton] { PopIn(leaveButton); });
  };

  ShowCaiDaiAnim();
  backdrop.imgMagnifierBg->GetNode().SetActive(false);
  // Inserted tweens start at a fixed time, while appended ones follow the latest end so far. The
  // swell ends at 2.6 + 0.3 = 2.9 seconds, so the picture flies from 2.9 to 3.3, lands, and makes
  // the collage bounce. Changing the time of the swell shifts everything after it.
  Sequence(this)
      .Append(Fade(*backdrop.ChapterBg, 0, 0.7f))
      .Insert(1.3f, MoveDown(*StickerSoloItems, 1500, 0.7f).SetEase(InOutSine))
      .Insert(1.3f, Fade(*WorkingSpaceDeco1, 0, 1.1f).SetEase(InOutSine))
      .Insert(1.3f, Fade(*WorkingSpaceDeco2, 0, 1.1f).SetEase(InOutSine))
      .Insert(1.3f, Fade(*WorkingSpaceDeco3, 0, 1.1f).SetEase(InOutSine))
      .Insert(2, Fade(*backdrop.WorkingSpaceBg, 0, 0.5f).SetEase(InOutSine))
      .InsertCallback(2, showCollage)
      .InsertCallback(2, liftPicture)
      .Insert(2.6f, Scale(picture, 1.2f, 0.3f).SetEase(InCubic))
      .Append(Scale(picture, landing.scale, 0.4f).SetEase(InCubic))
      .Join(Move(picture, {landing.position, 0}, 0.4f).SetEase(InCubic))
      .AppendCallback(land)
      .Append(Scale(collage, 0.97f, 0.166f).SetEase(OutCubic))
      .Append(Scale(collage, 1.015f, 0.166f).SetEase(InOutSine))
      .Append(Scale(collage, 1, 0.2f).SetEase(InOutSine))
      .AppendCallback(showTitle);
}

void Finale::FillInTitle() {
  const cfg::mode1::Chapter& chapter = panel.Chapter();
  txtChapterOrder->SetText(fmt::format("Vol.{}", Extensions::GetChapterNumber(chapter, Quillory::Tables())));
  txtChapterName->SetText(TextOf(chapter.ChapterName_Ref));
  txtChapterProgress->SetText(fmt::format("{}%", Utility::GetChapterProgress(chapter.ChapterId)));
}

void Finale::GoToNextDream() {
  // Asked first, as GoBackHomePage sets this flag itself. A later press therefore cannot change
  // the selected chapter.
  if (panel.IsLeaving()) return;
  panel.GoBackHomePage();
  const std::optional<int> next = Extensions::TryGetNextChapterId(panel.Chapter(), Quillory::Tables());
  // After the last chapter the button simply leads home, and the selection stays as it was.
  if (!next) return;
  PlayerDataManager::SelectedDayDreamChapterId().Set(*next);
  PlayerDataManager::SelectedDayDreamPageIndex().Set(0);
  // The level selection opens on the chapter that the save names.
  PlayerDataManager::playerGameData().lastSelectedDayDreamChapterId = *next;
  PlayerDataManager::Save();
}
