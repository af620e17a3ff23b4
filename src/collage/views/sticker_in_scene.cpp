/*
 * Takes one slot of the room from empty silhouette to pasted sticker and back. `Init` finds the
 * slot's section, registers the observers and builds the graphic, a skeleton or a still picture,
 * through which the later changes of view go. A live paste runs from `TriggerPaste` through the
 * page curl to `OnLaidDown`, whose sequence ends in `EndPasteSequence`; a saved paste shows the
 * result at once. `isPlayingPasteAnim` is set from the start of the curl to that end, and `Revert`
 * may cut in between.
 */
#include "collage/views/sticker_in_scene.h"

#include <algorithm>
#include <cmath>

#include "collage/game_main_panel.h"
#include "collage/rules/level_progress.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "foundation/global_configuration.h"
#include "ui/animations.h"
#include "ui/art.h"
#include "ui/feedback.h"
#include "ui/rect_geometry.h"
#include "ui/touch/hit_filters.h"

using cfg::mode1::Sticker;
using GlobalConfiguration::StickerSizeRatio;

namespace {

/// How near a copy must come to be pulled in, and to stick when it is dropped, in canvas units.
constexpr float kPullReach = 75;
// Wider than the pull, so a fitting copy let go 90 units away still sticks although nothing drew
// it in.
constexpr float kDropReach = 100;

// Adding and removing the flag must use the same key, or the flag would stay up after the paste.
constexpr std::string_view kBonusAppearing = "BounsStickerAppearAnim";

}  // namespace

StickerInScene* StickerInScene::Nearest(std::span<StickerInScene* const> slots, Vec2 worldPoint) {
  // Measures to the configured place, so a slot in mid-fall counts as being where it will rest.
  const auto distance = [&](const StickerInScene* slot) { return glm::distance(slot->GetVaildWorldPos(), worldPoint); };
  return slots.empty() ? nullptr : std::ranges::min(slots, {}, distance);
}

void StickerInScene::Configure(const Attributes& attributes) {
  attributes.Read("grayMat", grayMat);
  attributes.Read("hintMat", hintMat);
  attributes.Read("warningMat", warningMat);
}

void StickerInScene::Init(QuilloryUI::GameMainPanel& panel, const Sticker& sticker) {
  gameMainPanel = &panel;
  stickerConf = &sticker;
  const auto& sections = panel.LevelConfig().SectionIds_Ref;
  // Stops at the first section that lists the sticker. Found third in the second section, it gets
  // `SectionIndex` 2 and `StickerOrder` 2. In no section, the index stays 0.
  for (int i = 0; i < std::ssize(sections) && SectionIndex == 0; ++i) {
    const auto& ids = sections[i]->StickerIds;
    if (const auto id = std::ranges::find(ids, sticker.StickerId); id != ids.end()) {
      SectionIndex = i + 1;
      StickerOrder = static_cast<int>(id - ids.begin());
    }
  }

  btnSelf->onClick.Register(this, [this, &panel] {
    if (!isTriggered.Value() || disableClick || isPlayingPasteAnim || SectionIndex != panel.sections.currentSection)
      return;
    panel.selection.UpdateSelectedStickerInScene(this);
  });
  isWarning.Register(
      this, [&panel](bool) { panel.selection.UpdateRevertWarningStickerBtnOnStickerInSceneWarningStatusChanged(); });
  // Runs for a live paste and a revert, but not for a saved paste, which is set without notifying.
  // The last call is needed because a pasted sticker is shown whatever reasons hide the empty
  // slots, and a reverted one has to obey them again.
  isTriggered.Register(this, [this, &panel](bool) {
    panel.sections.UpdateLevelProgressSaveFile();
    panel.slots.ResortStickerInRoomRenderQueue();
    UpdateActiveSelf(ActiveSelf.IsCleared());
  });

  // The view comes first, since the refresh already works on `graphic_`.
  InitStickerInSceneView();
  RefreshViewAsNotTriggered();
}

void StickerInScene::InitStickerInSceneView() {
  Node& node = GetNode();
  Loader& loader = gameMainPanel->loader;
  // A sticker whose skeleton is missing keeps still, so that the level can be finished all the same.
  if (!stickerConf->HasAnimation || !ShowSkeleton()) {
    Image& image = node.AddComponent<Image>();
    node.AddComponent<ButtonAlphaRaycastFilter>();
    ShowArt(image, loader, "stickerinscene", AssetName::StickerInSceneAsset(stickerConf->StickerId));
    graphic_ = &image;
  }
  node.SetLocalPosition(ConfiguredPosition());
  if (stickerConf->HasColorHint)
    imgColorHint->SetSprite(loader.Load<Texture>("colorhint", AssetName::ColorHintAsset(stickerConf->StickerId)));
  node.SetActive(true);
}

bool StickerInScene::ShowSkeleton() {
  const std::string asset = AssetName::StickerInSceneAnimAsset(stickerConf->StickerId);
  auto data = gameMainPanel->loader.Load<SkeletonData>("anim", asset);
  // Checked before any component is added, so that a failure leaves the node free for the still
  // picture.
  if (!data) {
    Log::Error("[StickerInScene] no skeleton for sticker {}: bundle=anim asset={}", stickerConf->StickerId, asset);
    return false;
  }
  graphic_ = skeleton_ = &GetNode().AddComponent<SkeletonGraphic>();
  GetNode().AddComponent<SkeletonMeshRaycaster>();
  skeleton_->SetData(std::move(data));
  skeleton_->FitToBounds();
  return true;
}

bool StickerInScene::Fits(const DraggingStickerSolo& stickerSolo) const {
  // A slot that is still falling refuses every copy, and so does a filled one. Otherwise a twin's
  // copy fits as well as the slot's own.
  if (isDuringDropAnimation || isTriggered.Value()) return false;
  return stickerSolo.stickerConf == stickerConf ||
         IsTwin(gameMainPanel->LevelConfig(), stickerSolo.stickerConf->StickerId, stickerConf->StickerId);
}

bool StickerInScene::PositionVaildIfCanPasteInDragging(const DraggingStickerSolo& stickerSolo, bool pasteByGm) const {
  return (pasteByGm || glm::distance(Vec2(stickerSolo.GetNode().Position()), GetVaildWorldPos()) < kPullReach) &&
         Fits(stickerSolo);
}

bool StickerInScene::ConfigAndPositionVaildIfCanPasteInFinal(const DraggingStickerSolo& stickerSolo,
                                                             bool pasteByGm) const {
  const Node& copy = stickerSolo.GetNode();
  // Either test is enough. A wide copy may cover the slot's place with its middle 150 units off,
  // while a small one that covers nothing still sticks within the reach.
  return Fits(stickerSolo) && (pasteByGm || Extensions::ContainsWorldPos(&copy, GetVaildWorldPos()) ||
                               glm::distance(Vec2(copy.Position()), GetVaildWorldPos()) < kDropReach);
}

bool StickerInScene::CanPaste(const DraggingStickerSolo& stickerSolo,
                              std::optional<PasteStickerFailReason>& pasteStickerFailReason, bool pasteByGm) const {
  // Cleared first, so that a refusal without a reason means a copy that is too far off or does not
  // fit, and one with a reason means that other stickers are in the way.
  pasteStickerFailReason.reset();
  if (!ConfigAndPositionVaildIfCanPasteInFinal(stickerSolo, pasteByGm)) return false;
  // Only the normal difficulty insists on the order of the layers. Elsewhere a sticker may go in
  // beneath pasted ones.
  if (pasteByGm || gameMainPanel->ChosenDifficulty() != Difficulty::Normal) return true;

  LayerOrder::Ids above = gameMainPanel->slots.Layers().AnyPostStickerPasted(*stickerConf);
  if (above.empty()) return true;
  pasteStickerFailReason = {stickerConf->StickerId, PasteStickerFailReasonType::AnyPostStickerPasted, std::move(above)};
  return false;
}

void StickerInScene::TriggerPaste(const Sticker& from, int order, float animationStart) {
  // The source and the order are set before `isTriggered`, because its observers save the progress
  // and sort the room, and should find both in place.
  fromStickerConf = &from;
  pasteOrder = order;
  isTriggered.Set(true);
  gameMainPanel->AppendLog("place:" + stickerConf->StickerId);
  // The finished look goes on before the curl hides it, so at the end the graphic only has to be
  // switched on again.
  RefreshViewAsTriggered(animationStart);
  InitPeel();
  VibrateIfOn();
}

void StickerInScene::TriggerBySaveFile(const Sticker& from, int order) {
  fromStickerConf = &from;
  pasteOrder = order;
  isTriggered.SetWithoutNotify(true);
  RefreshViewAsTriggered(0);
  // The bonus of a saved paste stands there from the start, without the pop-up and the waiting of
  // a live one.
  if (const Sticker* bonus = BonusSticker()) BounsStickerAppear(*bonus);
}

void StickerInScene::Revert() {
  // Comes first to lift what a running paste has put up. After a finished paste it does nothing.
  EndPasteSequence();
  isTriggered.Set(false);
  fromStickerConf = nullptr;
  // Has to come before the refresh: stopping a flash clears the material, which would wipe out the
  // grey of the silhouette.
  StopWarningAnim();
  RefreshViewAsNotTriggered();
}

void StickerInScene::RefreshViewAsNotTriggered() {
  graphic_->SetMaterial(grayMat);
  // An empty slot catches no taps, so they reach whatever lies behind the silhouette.
  graphic_->raycastTarget = false;
  imgColorHint->GetNode().SetActive(stickerConf->HasColorHint);
  bounsSticker->SetActive(false);
  if (!skeleton_) return;
  skeleton_->Play("idle", true);
  gameMainPanel->slots.UpdateAnimGroupView(*stickerConf);
}

void StickerInScene::RefreshViewAsTriggered(float animationStart) {
  graphic_->SetMaterial(nullptr);
  graphic_->raycastTarget = true;
  imgColorHint->GetNode().SetActive(false);
  // `PrepareFadeOutAnim` shrinks an arriving slot to 0.8. A pasted sticker is put at full size,
  // whatever the arrival left.
  GetNode().SetLocalScale(1);
  if (!skeleton_) return;
  skeleton_->Play("loop", true).trackTime = animationStart;
  gameMainPanel->slots.UpdateAnimGroupView(*stickerConf);
}

// The curl stands in for the sticker from here until `EndPasteSequence`.
void StickerInScene::InitPeel() {
  gameMainPanel->slots.AddStickerInSceneItemsHideReason(HideReason::kPasting, true, true);
  Audio::PlaySound("SoundEffect_PlaceStickerWithCurlAnim");
  isPlayingPasteAnim = true;
  graphic_->SetEnabled(false);

  // The curl bends a flat page, so an animated sticker needs its still picture here as well.
  const Sprite page =
      gameMainPanel->loader.Load<Texture>("stickerinscene", AssetName::StickerInSceneAsset(stickerConf->StickerId));
  // Converts texture pixels to room units: at a ratio of 2, a 400 by 200 texture would make a page
  // of 200 by 100. A picture that did not load gives a page of size zero.
  const Vec2 size = page ? Vec2(page->Size()) / StickerSizeRatio : Vec2(0);
  stickerPasteEffect->GetNode().SetActive(true);
  stickerPasteEffect->GetNode().SetLocalPosition(Vec2(0));
  stickerPasteEffect->SetPage(page, size);
  // For a page 200 wide the corner is first drawn over to (-100, 0). Only then is it released, and
  // `OnLaidDown` follows once the page lies flat.
  stickerPasteEffect->DragCornerTo({-size.x / 2, 0});
  stickerPasteEffect->Release([this] { OnLaidDown(); });
}

// While a curl stands in for it, the hidden skeleton has to keep time with the stickers that it loops in step with.
void StickerInScene::Update() {
  // The same goes for a selected sticker, whose graphic `OnSelected` switches off.
  if (skeleton_ && !skeleton_->IsEnabled()) skeleton_->Advance(Time::Delta());
}

void StickerInScene::OnLaidDown() {
  constexpr float kBonusSeconds = 1.33f;
  constexpr float kStarSeconds = 0.5f;

  // Without a bonus the stars burst at once and the paste ends after 0.5 seconds. With one the
  // stars wait 1.33 seconds for it, and the end comes at 1.83.
  const Sequence sequence(this);
  if (const Sticker* bonus = BonusSticker()) {
    // Stays up until `EndPasteSequence`, which removes it whether or not there was a bonus.
    IgnoreSelected.AddFlag(kBonusAppearing);
    bounsStickerAppearAnim->GetNode().SetActive(true);
    bounsStickerAppearAnim->GetNode().SetPosition(GetVaildWorldPos());
    bounsStickerAppearAnim->Play("animation");
    Audio::PlaySound("SoudEffect_BounsSticker");
    BounsStickerAppear(*bonus);
    // `BounsStickerAppear` has just made the figure visible, so it is shrunk to nothing before the
    // pop-up starts.
    bounsSticker->SetLocalScale(0);
    Utility::PopUpAnimation(*bounsSticker);
    sequence.AppendInterval(kBonusSeconds);
  }
  sequence.AppendCallback([this] { PlayStarAnim(); });
  sequence.AppendInterval(kStarSeconds);
  sequence.AppendCallback([this] { EndPasteSequence(); });
  // Kept so that a revert can kill what is left of it.
  pasteSequence_ = sequence;
}

// Also cuts the sequence short, which would otherwise keep every silhouette hidden after an early revert.
void StickerInScene::EndPasteSequence() {
  // Lets the rest run once per paste. `Revert` also calls this long after the sequence is over,
  // and a second removal could then lift the shared hide reason while another slot's paste still
  // needs it.
  if (!std::exchange(isPlayingPasteAnim, false)) return;
  pasteSequence_.Kill();
  IgnoreSelected.RemoveFlag(kBonusAppearing);
  bounsStickerAppearAnim->GetNode().SetActive(false);
  stickerPasteEffect->GetNode().SetActive(false);
  graphic_->SetEnabled(true);
  gameMainPanel->slots.RemoveStickerInSceneItemsHideReason(HideReason::kPasting, true);
}

void StickerInScene::PlayStarAnim() {
  constexpr float kLongestBurstSeconds = 2;
  using enum cfg::mode1::StickerSize;

  VibrateIfOn();
  const auto size = stickerConf->StickerSize;
  const Particles& original = size == L ? *PasteAnimL : size == M ? *PasteAnimM : *PasteAnimS;
  Particles& stars = gameMainPanel->slots.SpawnEffect(original, GetVaildWorldPos());
  // The timer belongs to the burst and not to the slot, so the burst is cleared away whatever
  // becomes of the slot.
  After(stars, kLongestBurstSeconds, [&stars] { stars.GetNode().Destroy(); });
}

const Sticker* StickerInScene::BonusSticker() const {
  const auto& surprises = stickerConf->SurpriseInteractableIds_Ref;
  // Only the first surprise counts. An empty list, an unresolved entry or an entry without a
  // sticker all mean that there is no bonus.
  return surprises.empty() || !surprises.front() ? nullptr : surprises.front()->StickerId_Ref;
}

void StickerInScene::BounsStickerAppear(const Sticker& bonus) {
  bounsSticker->SetActive(true);
  // Pasted again after a revert, the slot still has its figure, so showing the node is enough and
  // a second graphic is never added.
  if (bounsSticker->GetComponent<Graphic>()) return;
  if (!bonus.HasAnimation) return Log::Error("惊喜出现图片逻辑还没写");

  auto& figure = bounsSticker->AddComponent<SkeletonGraphic>();
  // The figure must not take the taps meant for the stickers around it.
  figure.raycastTarget = false;
  figure.SetData(gameMainPanel->loader.Load<SkeletonData>("anim", AssetName::StickerInSceneAnimAsset(bonus.StickerId)));
  if (figure.Data()) figure.Play("loop", true);
}

Vec2 StickerInScene::ConfiguredPosition() const {
  return Extensions::ToEngineVector2(stickerConf->TargetPos) + gameMainPanel->LayerOffset();
}
// The configured place is in the parent's space, so it goes through the parent's transform and not
// the slot's own, which an animation may have moved.
Vec2 StickerInScene::GetVaildWorldPos() const { return GetNode().Parent()->LocalToWorld().Point(ConfiguredPosition()); }

Vec2 StickerInScene::SnapOffset() const {
  // Transformed as a vector, so it takes on the parent's scale but not its position. An offset of
  // (10, 0) becomes (20, 0) under a parent scaled by 2.
  return GetNode().Parent()->TransformVector(
      {Extensions::ToEngineVector2(stickerConf->SoloSceneOffset) / StickerSizeRatio, 0});
}

Vec2 StickerInScene::GetWorldSpaceRevertBtnPosition() const {
  // The first `OnSelected` gives the preview its size and place, so the result holds only for a
  // sticker that has been selected.
  const Rect preview = imgSelectedPreview->GetNode().WorldBounds();
  return {preview.Center().x, preview.min.y};
}

Vec2 StickerInScene::GetTapWorldPos() const {
  constexpr int kSteps = 8;  // to each side of the middle
  constexpr float kFingerRadius = 24;
  const auto isDrawn = [this](Vec2 point) {
    return ButtonAlphaRaycastFilter::IsImagePixelOpaque(*graphic_, Screen::FromWorld({point, 0}));
  };
  // Counts how many of four points, 24 units to the right, left, up and down, fall outside the
  // drawing: 0 is a comfortable spot, 4 a mere speck.
  const auto missesAround = [&](Vec2 point) {
    constexpr Vec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return std::ranges::count_if(kSides, [&](Vec2 side) { return !isDrawn(point + side * kFingerRadius); });
  };

  const Vec2 middle = GetNode().Position();
  // Splits each side into 17 cells and tries their middles. At a width of 170 the step is 10 and
  // the points run from -80 to 80, so none lies right on the edge.
  const Vec2 step = GetNode().WorldBounds().size / (2.f * kSteps + 1);
  std::vector<Vec2> drawn;
  for (int y = -kSteps; y <= kSteps; ++y) {
    for (int x = -kSteps; x <= kSteps; ++x) {
      if (const Vec2 point = middle + step * Vec2(x, y); isDrawn(point)) drawn.push_back(point);
    }
  }
  // Pairs compare the misses first and the distance second. A point 60 units out with no miss
  // beats one 5 units out with one miss. If nothing at all is drawn, the middle has to do.
  const auto awkwardness = [&](Vec2 point) { return std::pair(missesAround(point), glm::distance(point, middle)); };
  return drawn.empty() ? middle : std::ranges::min(drawn, {}, awkwardness);
}

void StickerInScene::OnSelected() {
  Node& preview = imgSelectedPreview->GetNode();
  graphic_->SetEnabled(false);
  preview.SetActive(true);
  // Done on the first selection only, because the size is divided in place. With a scale of 2, a
  // preview of 300 rightly becomes 150, but a second pass would make it 75.
  if (!imgSelectedPreview->GetSprite()) {
    ShowArt(*imgSelectedPreview, gameMainPanel->loader, "stickersolo",
            AssetName::StickerSoloAsset(stickerConf->StickerId));
    preview.SetSize(preview.Size() / stickerConf->DefaultScale);
    preview.SetPosition(GetSnapTargetWorldPos());
  }
  gameMainPanel->ShowStickerName(*stickerConf);
}

void StickerInScene::OnDeselected() {
  graphic_->SetEnabled(true);
  imgSelectedPreview->GetNode().SetActive(false);
  gameMainPanel->HideStickerName();
}

void StickerInScene::OnWarningAsPostSticker() {
  // A repeated warning leaves the running flash alone instead of starting it over.
  if (isWarning.Value()) return;
  isWarning.Set(true);
  StopWarningAnim();
  // Each flash works on its own copy, or it would colour every sticker that shares `warningMat`.
  graphic_->SetMaterial(std::make_shared<Material>(*warningMat));
  warningAnimSequence = Utility::PlayRedFlash(*graphic_);
}

void StickerInScene::OnWarningComplete() {
  if (!isWarning.Value()) return;
  isWarning.Set(false);
  StopWarningAnim();
}

void StickerInScene::StopWarningAnim() {
  // Only a pasted sticker flashes, and a pasted sticker is drawn as it is.
  if (warningAnimSequence.IsActive()) graphic_->SetMaterial(nullptr);
  // Killed last, since the check above needs to know whether a flash was still running.
  warningAnimSequence.Kill();
}

void StickerInScene::OnHinting() {
  graphic_->SetMaterial(std::make_shared<Material>(*hintMat));
  // Keeps the silhouette grey while it pulses, where the hint on the tray sticker turns this off
  // to stay in colour.
  graphic_->GetMaterial()->SetFloat("_EnableGrayscale", 1);
  hintingAnimSequence = Utility::PlayHintAnim(*graphic_);
}

void StickerInScene::OnHintComplete() {
  hintingAnimSequence.Kill();
  // Puts the grey back without asking whether the slot is still empty. A hint has to end before
  // its sticker is pasted, or the pasted sticker would turn grey.
  graphic_->SetMaterial(grayMat);
}

void StickerInScene::SetBlackAndTransparency() {
  graphic_->SetMaterial(nullptr);
  graphic_->SetColor({0, 0, 0, 0.5f});
}

void StickerInScene::PrepareFadeOutAnim() {
  // Despite the name the slot fades in. This sets the start, invisible and at 0.8 of its size, and
  // the slot stays unseen until `PlayFadeOutAnim` runs.
  graphic_->SetAlpha(0);
  imgColorHint->SetAlpha(0);
  GetNode().SetLocalScale(0.8f);
}

void StickerInScene::PlayFadeOutAnim(float delay) {
  constexpr float kStepSeconds = 0.2f;
  constexpr float kFadeSeconds = 0.4f;

  const Sequence arrival = Sequence(this).AppendInterval(delay);
  for (const float scale : {1.07f, 0.97f, 1.015f, 1.f})
    arrival.Append(Tweens::Scale(GetNode(), scale, kStepSeconds).SetEase(Easings::InOutSine));
  // Inserted at the delay, so the fade runs beside the bounce. With a delay of 0.3 the bounce
  // takes from 0.3 to 1.1 seconds and the fade from 0.3 to 0.7.
  arrival.Insert(delay, Tweens::Fade(*graphic_, 1, kFadeSeconds).SetEase(Easings::InOutSine));
  arrival.Insert(delay, Tweens::Fade(*imgColorHint, 1, kFadeSeconds).SetEase(Easings::InOutSine));
}

void StickerInScene::PlayDropAnim(float delay) {
  constexpr float kDropHeight = 400;
  constexpr float kFadeSeconds = 0.2f;
  constexpr float kFallSeconds = 1;

  // Read before the node is lifted. A second call in mid-fall would take a height on the way for
  // the place of rest.
  const float restY = GetNode().AnchoredPosition().y;
  isDuringDropAnimation = true;
  graphic_->SetAlpha(0);
  imgColorHint->SetAlpha(0);
  GetNode().SetAnchoredY(restY + kDropHeight);
  // The slot becomes active only when the delay is over. Fade and fall then start together, the
  // fade done after 0.2 seconds and the fall after 1, and only then does the slot accept copies.
  Sequence(this)
      .AppendInterval(delay)
      .AppendCallback([this] { ActiveSelf.RemoveFlag(HideReason::kWaitingForDrop); })
      .Append(Tweens::Fade(*graphic_, 1, kFadeSeconds).SetEase(Easings::InOutSine))
      .Join(Tweens::Fade(*imgColorHint, 1, kFadeSeconds).SetEase(Easings::InOutSine))
      .Join(Tweens::AnchorPosY(GetNode(), restY, kFallSeconds).SetEase(Easings::OutCubic))
      .AppendCallback([this] { isDuringDropAnimation = false; });
}

void StickerInScene::OnAnimGroupStatusChanged(bool allPasted) {
  if (skeleton_) skeleton_->Play(allPasted ? "loop" : "idle", true);
}

float StickerInScene::GetAnimProgressSeconds() const {
  const TrackEntry* entry = skeleton_ ? skeleton_->Current() : nullptr;
  // A track time of 7.5 in a loop of 2 seconds gives 1.5. A still sticker, an idle track or a loop
  // of no length gives 0, the last because `fmod` by zero is not a number.
  return entry && entry->animation->duration > 0 ? std::fmod(entry->trackTime, entry->animation->duration) : 0;
}
