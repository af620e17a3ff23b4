#include "room/level/room_tutorials.h"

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

void ShowFinger(std::vector<Vec2> path) { GuideFingerPanel::ShowGuideFinger(GuideFingerData::Create(std::move(path))); }
void HideFinger() { Panels::Hide<GuideFingerPanel>(); }

void AskForTap(Handle<Node> Overlay::* stepTarget, Node& target) {
  OpenOverlay().*stepTarget = &target;
  ShowFinger({target.Position()});
}

/// By its lower edge, so that it never covers what lies just below that height.
void PutBubbleAt(float y) {
  Node& bubble = *OpenOverlay().RoleTalkController;
  bubble.SetPosition(Vec3(0, y + bubble.Size().y * bubble.Pivot().y, 0));
}

void PutBubbleAbove(const Node& node) {
  constexpr float kRise = 120;
  PutBubbleAt(node.Position().y + kRise);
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
  const auto ask = [](Handle<Node> Overlay::* stepTarget, Node& target) {
    AskForTap(stepTarget, target);
    PutBubbleAbove(target);
  };
  switch (step) {
    case 1:
      return ask(&Overlay::CleanModeGuideStep1Target, PictureOf(*FirstMess(Trash)));
    case 2:
      return ask(&Overlay::CleanModeGuideStep2Target, View("btnGloves"));
    case 3:
      return ask(&Overlay::CleanModeGuideStep3Target, PictureOf(*FirstMess(Misplaced)));
    case 4:
      return ask(&Overlay::CleanModeGuideStep4Target, View("btnRag"));
    case 5: {
      const Node& stain = PictureOf(*FirstMess(Stain));
      const Rect area = stain.WorldBounds();
      OpenOverlay().CleanModeGuideStep5Target = &View("DraggableArea");
      ShowFinger({area.Max(), {area.min.x, area.Center().y}, {area.Max().x, area.Center().y}, area.min});
      return PutBubbleAbove(stain);
    }
    case 6:
      return Finish(CleanModeGuide);
  }
}

void RoomTutorials::ShowUnpackingStep(int step) {
  constexpr float kBubbleY[] = {-450, -200, 200, 100, -200, -550};
  if (step >= 1 && step <= std::ssize(kBubbleY)) PutBubbleAt(kBubbleY[step - 1]);

  switch (step) {
    case 1:
      editor_.HideLine(true);
      return AskForTap(&Overlay::UnPackModeGuideStep1Target, View("btnGenerateNewRoomItem"));
    case 2:
      OutlineTarget();
      OpenOverlay().UnPackModeGuideStep2Target = &View("DraggableArea");
      return ShowFinger(GetMode2GuideStep2FingerPos());
    case 3:
    case 6:
      return HideFinger();
    case 4: {
      // Read before the place animation moves the picture's pivot.
      Node& picture = PictureOf(FirstBoxItem());
      AskForTap(&Overlay::UnPackModeGuideStep4Target, picture);
      editor_.TryExitEditMode();
      return editor_.HideLine(true);
    }
    case 5:
      return AskForTap(&Overlay::UnPackModeGuideStep5Target, View("btnHint"));
    case 7:
      return Finish(UnpackModeGuide);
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
  ShowFinger(GetMode2GuideStep2FingerPos());
}
