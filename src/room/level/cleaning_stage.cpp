/*
 * Runs the tidying of a room, in which a broom clears trash, gloves send misplaced items to the
 * box and a rag rubs out stains. The chosen tool is an observable that decides which items take
 * touches, whether the box is set aside and whether the area takes drags. A tap finishes trash or
 * a misplaced item at once, while a stain is worn down over drag steps and judged when the stroke
 * ends. Finished items go through MarkDone, which records them in the save, before onWorked is
 * raised. While the tutorial asks for a kind, only the level's first item of it can be worked on.
 */
#include "room/level/cleaning_stage.h"

#include <algorithm>

#include "config/catalogue.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/player_data_manager.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_manager.h"
#include "room/brush_effect.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/feedback.h"
#include "ui/touch/pass_event.h"

using namespace QuilloryUI;
using enum RoomItemRefTypeInLevel;
using GuideManager::CleanModeGuide;

namespace {

struct Tool {
  CleaningTool tool;
  RoomItemRefTypeInLevel kind;
  const char* name;
  const char* button;
  /// The step of the tutorial at which it is used. The step before has it chosen.
  int tutorialStep;
};
// The table is searched by tool and by kind, so neither may appear twice. Steps 1, 3 and 5 use a
// tool, which leaves 0, 2 and 4 for choosing it.
constexpr Tool kTools[] = {{CleaningTool::Broom, Trash, "Broom", "btnBroom", 1},
                           {CleaningTool::Gloves, Misplaced, "Gloves", "btnGloves", 3},
                           {CleaningTool::Rag, Stain, "Rag", "btnRag", 5}};

Tool Describe(CleaningTool tool) {
  const auto found = std::ranges::find(kTools, tool, &Tool::tool);
  // CleaningTool::None has no row and gets the kind None and an empty button name.
  return found == std::end(kTools) ? Tool{tool, None, "None", "", 0} : *found;
}

// Takes only a kind that has a row in kTools, since the search result is used without a test.
bool IsTutorialAt(RoomItemRefTypeInLevel kind) {
  return GuideManager::InStep(CleanModeGuide, std::ranges::find(kTools, kind, &Tool::kind)->tutorialStep);
}

// The callback runs while the part still exists, so it may read the part's id. A part without a
// graphic has nothing to fade and is destroyed at once, callback included.
void FadeAndDestroy(RoomItem& part, float seconds, Action beforeDestroying = {}) {
  const auto finish = [&part, beforeDestroying] {
    if (beforeDestroying) beforeDestroying();
    part.GetNode().Destroy();
  };
  if (!part.GetSelfGraphic()) return finish();
  Tweens::Fade(*part.GetSelfGraphic(), 0, seconds).OnComplete(finish);
}

void LogFallThrough(const RoomItem& root, CleaningTool tool) {
  // Indexed by the number of the enum value, so the names must keep the order of
  // RoomItemRefTypeInLevel.
  constexpr const char* kRoleNames[] = {"None",  "Scene",     "Bouns",           "Baseboard",
                                        "Trash", "Misplaced", "NeedsCorrection", "Stain"};
  Log::Info(
      "[CleanDebug] OnAnyRoomItemClickedInCleanMode fall-through | stickerId={0} | refType={1} | tool={2} | "
      "IsGarbage={3} | IsMisplaced={4} | IsStain={5} | IsIncorrect={6} | alreadyCompleted={7}",
      root.GetStickerIdConfig(), kRoleNames[static_cast<int>(root.GetRoomItemRefTypeInLevel())], Describe(tool).name,
      root.GetIsGarbageItem(), root.GetIsMisplacedRoomItem(), root.GetIsStainRoomItem(),
      root.GetIsIncorrectlyStatusRoomItem(), false);
}

}  // namespace

// Entries without a sticker in the tables are skipped. An empty id means that the level starts
// with no item of the kind.
std::string CleaningStage::FirstItemId(const cfg::mode2::LevelMode2& level, RoomItemRefTypeInLevel kind) {
  for (const cfg::mode2::StickerWithPosition& entry : level.InitialStickers) {
    if (entry.StickerId_Ref && RoleOf(*entry.StickerId_Ref) == kind) return entry.StickerId;
  }
  return {};
}

CleaningStage::CleaningStage(RoomContents& room, ItemBox& box, DraggableArea& area, Node& panel)
    : Object(PartOf{room}),
      _room(room),
      _box(box),
      _area(area),
      CleanModeTools(FindPart<Node>(panel, "CleanModeTools")),
      btnIncorrectToolInCleanMode(FindPart<Button>(panel, "btnIncorrectToolInCleanMode")),
      Reg(FindPart<Image>(panel, "Reg")),
      SaobaAnim(FindPart<SkeletonGraphic>(panel, "SaobaAnim")),
      SaobaAnimRoot(FindPart<Node>(panel, "SaobaAnimRoot")),
      WarningItemInCleanModeAnim(FindPart<SkeletonGraphic>(panel, "WarningItemInCleanModeAnim")),
      ClearViewArea(FindPart<Node>(panel, "ClearViewArea")) {}

void CleaningStage::Begin() {
  // A room whose cleaning is complete starts without a tool, which leaves the box in place and the
  // items free to touch.
  usingCleanTool.Set(_room.save.Progress().completedCleanMode ? CleaningTool::None : CleaningTool::Broom);
  usingCleanTool.RegisterWithInitValue(this, [this](CleaningTool tool) { OnToolChanged(tool); });
  for (const Tool& tool : kTools) {
    FindPart<Button>(CleanModeTools, tool.button).onClick.Register(this, [this, tool] {
      // Choosing the gloves moves the tutorial on from step 2, and the rag from step 4. The broom
      // is in hand from the start, so choosing it moves nothing.
      if (tool.tool != CleaningTool::Broom) GuideManager::RunNextStepIfInStep(CleanModeGuide, tool.tutorialStep - 1);
      usingCleanTool.Set(tool.tool);
    });
  }
  btnIncorrectToolInCleanMode.onClick.Register(this, [this] {
    // Only the words are kept here; ShowWrongToolToast shows and clears them.
    if (!IsRightToolUnderPointer()) wrongClickToastStrInCleanMode = "需要使用正确的工具";
  });
  // For a misplaced item the tutorial waits until it has arrived in the box, not just for the tap.
  _box.onArrived.Register(this, [this](const std::string& id) { AdvanceTutorialIfItAskedFor(id, Misplaced); });
  _area.onBeginDrag.Register(this, [this] { OnRagBeginDrag(); });
  _area.onDragging.Register(this, [this](Vec2 position, Vec2 delta) { OnRagDragging(position, delta); });
  _area.onEndDrag.Register(this, [this] { OnRagEndDrag(); });
}

void CleaningStage::OnToolChanged(CleaningTool tool) {
  const bool hasTool = tool != CleaningTool::None;
  _box.SetAside(hasTool);
  CleanModeTools.SetActive(hasTool);
  btnIncorrectToolInCleanMode.GetNode().SetActive(hasTool);
  for (const Tool& each : kTools) {
    Node& button = FindPart<Node>(CleanModeTools, each.button);
    FindPart<Node>(button, "selected").SetActive(each.tool == tool);
    FindPart<Node>(button, "unselected").SetActive(each.tool != tool);
  }
  _area.UpdateDraggableArea(tool == CleaningTool::Rag);
  for (const auto& [id, item] : _room.Items()) {
    // With the broom only items of kind Trash respond; without a tool every item does.
    item->UpdateInteractableAndBlockRaycasts(!hasTool || item->GetRoomItemRefTypeInLevel() == Describe(tool).kind);
  }
}

bool CleaningStage::IsDone(const std::string& stickerId) const {
  return std::ranges::count(_room.save.Progress().cleanModeCompletedItemIds, stickerId) > 0;
}

// Counts the level's entries and not the saved ids, so an id that is saved twice or belongs to no
// entry cannot raise the share.
float CleaningStage::Progress() const {
  const auto done =
      std::ranges::count_if(_room.level.InitialStickers, [this](const auto& entry) { return IsDone(entry.StickerId); });
  return ShareDone(done, Extensions::CleanModeItemCount(_room.level));
}

void CleaningStage::MarkDone(RoomItem& root) {
  // Repeats are not filtered here. The tap handler tests IsDone first, and a brush reports
  // completion only once.
  _room.save.Progress().cleanModeCompletedItemIds.push_back(root.GetStickerIdConfig());
  PlayerDataManager::Save();
  // The marker stays unless it pointed at this very item, which must lose it before it disappears.
  if (_warningItemInCleanMode.Get() != &root) return;
  _warningItemInCleanMode = nullptr;
  WarningItemInCleanModeAnim.GetNode().SetActive(false);
}

// True when the tap did some work. Otherwise the tap is handed on, so that what lies beneath can
// answer it, and the result is false.
bool CleaningStage::OnAnyRoomItemClickedInCleanMode(const PointerEventData& event, RoomItem& clicked) {
  RoomItem& root = RoomItem::Of(&clicked.Root());
  const auto passOn = [&] {
    Utility::PassEvent(event, PointerEventKind::PointerClick, &clicked.GetNode());
    return false;
  };
  // At step 1 only the level's first trash item gets past this, and at step 3 only its first
  // misplaced one. At other steps both tests let any item through.
  if (!TutorialAllows(root, Trash) || !TutorialAllows(root, Misplaced)) return passOn();
  if (IsTutorialAt(Trash) || IsTutorialAt(Misplaced)) Panels::Hide<GuideFingerPanel>();
  // A swept item stays on screen for up to 0.3 + 0.5 = 0.8 seconds after it is recorded, and a tap
  // in that time must not count again.
  if (IsDone(root.GetStickerIdConfig())) return passOn();

  const CleaningTool tool = usingCleanTool.Value();
  if (root.GetIsGarbageItem() && tool == CleaningTool::Broom) {
    Sweep(root);
  } else if (root.GetIsMisplacedRoomItem() && tool == CleaningTool::Gloves) {
    _box.RevertRoomItem2Box(root);
    Audio::PlaySound("SoundEffect_PickupMisplaced");
  } else {
    LogFallThrough(root, tool);
    return passOn();
  }
  VibrateIfOn();
  // Recorded before the event, so that a listener asking for Progress() already sees this item
  // counted.
  MarkDone(root);
  onWorked.Raise();
  return true;
}

void CleaningStage::Sweep(RoomItem& root) {
  constexpr float kLingerSeconds = 0.3f;
  constexpr float kFadeSeconds = 0.5f;

  for (RoomItem* part : _room.TakeOut(root)) {
    // The delay also keeps the root alive for the broom's position below and for MarkDone in the
    // caller, which both read it after the parts are taken out.
    After(part, kLingerSeconds, [this, part] {
      FadeAndDestroy(*part, kFadeSeconds,
                     [this, part] { AdvanceTutorialIfItAskedFor(part->GetStickerIdConfig(), Trash); });
    });
  }
  // Each sweep has its own clone, which destroys itself at the end, so quick sweeps can overlap.
  SkeletonGraphic& broom = Instantiate(SaobaAnim, SaobaAnimRoot);
  broom.GetNode().SetPosition(root.GetNode().Position());
  broom.GetNode().SetActive(true);
  broom.Play("animation").OnComplete(broom, [&broom] { broom.GetNode().Destroy(); });
  Audio::PlaySound("SoundEffect_Broomsweep");
}

void CleaningStage::OnRagBeginDrag() {
  if (usingCleanTool.Value() != CleaningTool::Rag) return;
  Reg.GetNode().SetActive(true);
  Reg.GetNode().SetPosition(Screen::ToWorld(DraggableArea::Pointer()));
}

void CleaningStage::OnRagDragging(Vec2 position, Vec2 delta) {
  const bool isWiping = usingCleanTool.Value() == CleaningTool::Rag && Input::TouchCount() == 1;
  // A second finger only makes the rag invisible. Its node stays active, so the end of the drag
  // still settles the stroke.
  Reg.SetAlpha(isWiping);
  if (!isWiping) return;
  Reg.GetNode().SetPosition(Screen::ToWorld(position));
  // Every permitted stain gets the step, and its brush ignores one that does not end over it.
  for (const RoomItem* stain : ItemsOfKind(Stain)) {
    if (stain->GetBrushEffect() && TutorialAllows(*stain, Stain))
      stain->GetBrushEffect()->OnRegDragging(position, delta);
  }
}

void CleaningStage::OnRagEndDrag() {
  constexpr float kFadeSeconds = 0.3f;
  // The active rag is the sign that a wiping stroke began; a drag begun with another tool stops
  // here.
  if (!Reg.GetNode().IsActiveSelf()) return;
  Reg.GetNode().SetActive(false);

  bool hasWiped = false;
  for (RoomItem* stain : ItemsOfKind(Stain)) {
    // TryCompleted must stay last, since it yields true only once and a disabled stain should not
    // use that up.
    if (!stain->GetEnabled() || !stain->GetBrushEffect() || !stain->GetBrushEffect()->TryCompleted()) continue;
    hasWiped = true;
    MarkDone(RoomItem::Of(&stain->Root()));
    for (RoomItem* part : _room.TakeOut(*stain)) {
      AdvanceTutorialIfItAskedFor(part->GetStickerIdConfig(), Stain);
      FadeAndDestroy(*part, kFadeSeconds);
    }
  }
  if (hasWiped) {
    Audio::PlaySound("SoundEffect_ClearDust");
    VibrateIfOn();
  }
  // Raised at the end of every wiping stroke, even when no stain was finished.
  onWorked.Raise();
}

// A stain hands every tap on, as the rag works by strokes, so a tap on one reaches the button beneath.
bool CleaningStage::IsRightToolUnderPointer() const {
  const RoomItemRefTypeInLevel kind = Describe(usingCleanTool.Value()).kind;
  // Looks through the whole pile of hits, climbing from each node to its item, so a fitting item
  // counts even when something covers it.
  return std::ranges::any_of(EventSystem::Raycast(DraggableArea::Pointer()), [&](const Node* hit) {
    const RoomItem* item = hit->GetComponentInParent<RoomItem>();
    return item && item->GetEnabled() && item->GetRoomItemRefTypeInLevel() == kind;
  });
}

BrushEffect* CleaningStage::TryGetValidBrushEffect(RoomItem& item) const {
  return usingCleanTool.Value() == CleaningTool::Rag ? RoomItem::Of(&item.Root()).GetBrushEffect() : nullptr;
}

// Returns a list of its own, so callers can take items out of the room while they walk it.
std::vector<RoomItem*> CleaningStage::ItemsOfKind(RoomItemRefTypeInLevel kind) const {
  std::vector<RoomItem*> found;
  for (const auto& [id, item] : _room.Items()) {
    if (item->GetRoomItemRefTypeInLevel() == kind) found.push_back(item);
  }
  return found;
}

void CleaningStage::PointAtAnItem() {
  if (usingCleanTool.Value() == CleaningTool::None) return;
  std::vector<RoomItem*> candidates = ItemsOfKind(Describe(usingCleanTool.Value()).kind);
  // When nothing is left for the tool in hand, items for any of the tools will do.
  if (candidates.empty()) {
    for (const Tool& other : kTools) std::ranges::copy(ItemsOfKind(other.kind), std::back_inserter(candidates));
  }
  // With two trash roots and the first marked, the second is chosen. With only the marked one
  // left, the list empties and the marker stays where it is. Child items are dropped because
  // MarkDone compares the marked item with a root.
  std::erase_if(candidates, [this](const RoomItem* item) {
    return item->GetIsChildItem() || item == _warningItemInCleanMode.Get();
  });
  if (candidates.empty()) return;

  _warningItemInCleanMode = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
  WarningItemInCleanModeAnim.GetNode().SetActive(true);
  WarningItemInCleanModeAnim.Play("animation", true);
  FollowMarkedItem();
  // In the room as it opened, every mess is in view.
  const Rect view = ClearViewArea.WorldBounds();
  const Rect marked = _warningItemInCleanMode->GetNode().WorldBounds();
  // The marked item must lie wholly inside the view; one that sticks out on any side counts as
  // hidden.
  const bool isInView =
      glm::all(glm::greaterThanEqual(marked.min, view.min)) && glm::all(glm::lessThanEqual(marked.Max(), view.Max()));
  if (!isInView && showWholeRoom) showWholeRoom();
}

void CleaningStage::FollowMarkedItem() {
  if (_warningItemInCleanMode)
    WarningItemInCleanModeAnim.GetNode().SetPosition(_warningItemInCleanMode->GetNode().Position());
}

// The exchange empties the words, so each wrong tap is reported once.
void CleaningStage::ShowWrongToolToast() {
  if (!wrongClickToastStrInCleanMode.empty())
    GameToastPanel::ShowToast(std::exchange(wrongClickToastStrInCleanMode, {}));
}

bool CleaningStage::IsTutorialItem(const std::string& stickerId, RoomItemRefTypeInLevel kind) const {
  return stickerId == FirstItemId(_room.level, kind);
}

bool CleaningStage::TutorialAllows(const RoomItem& item, RoomItemRefTypeInLevel kind) const {
  // Compares the id of the root, so a child of the requested item is allowed as well.
  return !IsTutorialAt(kind) || IsTutorialItem(item.GetRootStickerIdConfig(), kind);
}

void CleaningStage::AdvanceTutorialIfItAskedFor(const std::string& stickerId, RoomItemRefTypeInLevel kind) const {
  // The step is tested too, so finishing the same item at another time leaves the tutorial where
  // it is.
  if (IsTutorialAt(kind) && IsTutorialItem(stickerId, kind)) GuideManager::RunNextStep(CleanModeGuide);
}
