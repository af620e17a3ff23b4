#include "room/level/room_tutorials.h"

#include <optional>

#include "engine/scene/screen.h"
#include "foundation/global_configuration.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_manager.h"
#include "guides/mode2_guide_behaviour_mask_panel.h"
#include "room/level/cleaning_stage.h"

using namespace QuilloryUI;
using enum RoomItemRefTypeInLevel;
using GlobalConfiguration::Mode2GuideStickerTargetPos;
using GuideManager::CleanModeGuide;
using GuideManager::UnpackModeGuide;

namespace {

using Overlay = Mode2GuideBehaviourMaskPanel;

/// It is opened only once, as that brings it before the finger.
Overlay& OpenOverlay() {
  Overlay* open = Panels::Get<Overlay>();
  return open ? *open : Panels::Open<Overlay>(UILayer::InputMask);
}

void HideFinger() { Panels::Hide<GuideFingerPanel>(); }

bool IsFingerOnShow() {
  const GuideFingerPanel* finger = Panels::Get<GuideFingerPanel>();
  return finger && finger->GetNode().IsActiveSelf();
}

/// What a step shows: the part of it that a resize shows again.
struct Look {
  /// In the world: one point is a tap, more are the path of a drag, and none hides the finger.
  std::vector<Vec2> finger;
  /// The world height of the bubble's lower edge, which it never covers; none leaves the bubble where it is.
  std::optional<float> bubbleBottom;
};

float Above(const Node& node) {
  constexpr float kBubbleRise = 120;
  return node.Position().y + kBubbleRise;
}

/// A tap on the target, with the bubble above it; nothing when the target is gone.
Look TapOn(const Node* target) { return target ? Look{{target->Position()}, Above(*target)} : Look{}; }

/// Again, after a resize, a finger that the step has hidden, as while an item is carried, stays hidden.
void Show(const Look& look, bool again) {
  if (look.bubbleBottom) {
    Node& bubble = *OpenOverlay().RoleTalkController;
    bubble.SetPosition(Vec3(0, *look.bubbleBottom + bubble.Size().y * bubble.Pivot().y, 0));
  }
  if (again && !IsFingerOnShow()) return;
  if (look.finger.empty()) return HideFinger();
  GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create(look.finger));
}

void Finish(std::string_view guide) {
  GuideManager::CompleteGuide(guide);
  HideFinger();
  Panels::Close<Overlay>();
}

/// A composite item is pointed at by its first part, since its root has nothing to touch.
Node& PictureOf(RoomItem& item) {
  return (item.GetIsVirtualItem() ? RoomItem::Of(item.GetChildRoomItems().front()) : item).GetNode();
}

}  // namespace

RoomTutorials::RoomTutorials(RoomContents& room, RoomEditor& editor, Node& panel)
    : Object(PartOf{room}), room_(room), editor_(editor), panel_(panel) {
  GuideManager::Register(this, CleanModeGuide, [this](int, int step) { ShowCleaningStep(step); });
  GuideManager::Register(this, UnpackModeGuide, [this](int, int step) { ShowUnpackingStep(step); });
  editor_.onDragMatched.Register(this, [] {
    if (GuideManager::InStep(UnpackModeGuide, 2)) HideFinger();
  });
  editor_.onDragEnded.Register(this, [this] { OnDragEnded(); });
  Screen::Resized().Register(this, [this] { FollowResize(); });
}

RoomItem* RoomTutorials::FirstMess(RoomItemRefTypeInLevel kind) const {
  return room_.Find(CleaningStage::FirstItemId(room_.level, kind));
}

bool RoomTutorials::CanTeachCleaning() const { return FirstMess(Trash) && FirstMess(Misplaced) && FirstMess(Stain); }

bool RoomTutorials::CanTeachUnpacking() const {
  const auto& box = room_.level.StickersInBox;
  return !box.empty() && !room_.Find(box.front()) && room_.save.Progress().nextGenerateRoomItemIndex == 0;
}

void RoomTutorials::ShowCleaningStep(int step) {
  if (step == 6) return Finish(CleanModeGuide);
  if (step < 1 || step > 5) return;
  Overlay& overlay = OpenOverlay();
  switch (step) {
    case 1:
      overlay.CleanModeGuideStep1Target = &PictureOf(*FirstMess(Trash));
      break;
    case 2:
      overlay.CleanModeGuideStep2Target = &View("btnGloves");
      break;
    case 3:
      overlay.CleanModeGuideStep3Target = &PictureOf(*FirstMess(Misplaced));
      break;
    case 4:
      overlay.CleanModeGuideStep4Target = &View("btnRag");
      break;
    case 5:
      overlay.CleanModeGuideStep5Target = &View("DraggableArea");
      break;
  }
  PlaceCleaningStep(step, false);
}

void RoomTutorials::PlaceCleaningStep(int step, bool again) const {
  const Overlay& overlay = OpenOverlay();
  switch (step) {
    case 1:
      return Show(TapOn(overlay.CleanModeGuideStep1Target.Get()), again);
    case 2:
      return Show(TapOn(overlay.CleanModeGuideStep2Target.Get()), again);
    case 3:
      return Show(TapOn(overlay.CleanModeGuideStep3Target.Get()), again);
    case 4:
      return Show(TapOn(overlay.CleanModeGuideStep4Target.Get()), again);
    case 5:
      if (RoomItem* stain = FirstMess(Stain)) {
        const Node& picture = PictureOf(*stain);
        const Rect area = picture.WorldBounds();
        const Vec2 middle = area.Center();
        return Show({{area.Max(), {area.min.x, middle.y}, {area.Max().x, middle.y}, area.min}, Above(picture)}, again);
      }
  }
}

void RoomTutorials::ShowUnpackingStep(int step) {
  if (step == 7) return Finish(UnpackModeGuide);
  if (step < 1 || step > 6) return;
  Overlay& overlay = OpenOverlay();
  switch (step) {
    case 1:
      editor_.HideLine(true);
      overlay.UnPackModeGuideStep1Target = &View("btnGenerateNewRoomItem");
      break;
    case 2:
      OutlineTarget();
      overlay.UnPackModeGuideStep2Target = &View("DraggableArea");
      break;
    case 4:
      overlay.UnPackModeGuideStep4Target = &PictureOf(FirstBoxItem());
      break;
    case 5:
      overlay.UnPackModeGuideStep5Target = &View("btnHint");
      break;
  }
  PlaceUnpackingStep(step, false);
  if (step == 4) {
    // Only now, as the place animation moves the picture's pivot, from which the finger was placed.
    editor_.TryExitEditMode();
    editor_.HideLine(true);
  }
}

void RoomTutorials::PlaceUnpackingStep(int step, bool again) const {
  constexpr float kBubbleBottom[] = {-450, -200, 200, 100, -200, -550};
  if (step < 1 || step > std::ssize(kBubbleBottom)) return;
  const Overlay& overlay = OpenOverlay();
  Look look;  // steps 3 and 6 hide the finger
  if (step == 1) look = TapOn(overlay.UnPackModeGuideStep1Target.Get());
  if (step == 2) look.finger = GetMode2GuideStep2FingerPos();
  if (step == 4) look = TapOn(overlay.UnPackModeGuideStep4Target.Get());
  if (step == 5) look = TapOn(overlay.UnPackModeGuideStep5Target.Get());
  look.bubbleBottom = kBubbleBottom[step - 1];
  Show(look, again);
}

void RoomTutorials::FollowResize() const {
  constexpr int kMostSteps = 7;
  if (!Panels::Get<Overlay>()) return;  // no tutorial on show
  for (int step = 1; step <= kMostSteps; ++step) {
    if (GuideManager::InStep(CleanModeGuide, step)) PlaceCleaningStep(step, true);
    if (GuideManager::InStep(UnpackModeGuide, step)) PlaceUnpackingStep(step, true);
  }
}

void RoomTutorials::OutlineTarget() {
  const Vec3Int size = FirstBoxItem().GetAABBSize();
  const Vec3Int cell = Mode2GuideStickerTargetPos;
  const Vec3Int corners[] = {cell, cell + Vec3Int(0, 0, size.z), cell + Vec3Int(size.x, 0, size.z),
                             cell + Vec3Int(size.x, 0, 0)};
  editor_.DrawLine(corners, DraggingLineType::Correct, true);
}

std::vector<Vec2> RoomTutorials::GetMode2GuideStep2FingerPos() const {
  const RoomItem& item = FirstBoxItem();
  return {item.GetNode().Position(), room_.GetRoomItemWorldPositionIfPlaced(item, Mode2GuideStickerTargetPos)};
}

void RoomTutorials::OnDragEnded() {
  if (!GuideManager::InStep(UnpackModeGuide, 2)) return;
  const RoomItem& held = *editor_.HeldItem();
  if (held.GetIsPlaced() && held.GetPositionInRoom() == Mode2GuideStickerTargetPos)
    return GuideManager::RunNextStep(UnpackModeGuide);
  PlaceUnpackingStep(2, false);
}
