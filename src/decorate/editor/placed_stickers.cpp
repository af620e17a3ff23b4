/*
 * Keeps the sticker list, its undo history and the views in step. Operations change the list, and
 * the list's events then create, destroy, reorder or refresh the views, so a view's sibling index
 * is also its index in the list. Restoring and dragging change the list directly; a drag becomes
 * one recorded step when it ends.
 */
#include "decorate/editor/placed_stickers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/quillory.h"

using namespace DecorateMode;

namespace QuilloryUI {

void PlacedStickers::Awake() {
  list_.inserted.Register(this, [this](int index) { SpawnSceneSticker(index); });
  list_.removed.Register(this, [this](int index) {
    // Deselects while the view still exists, since the selected index is read from its node.
    if (index == SelectedIndex()) SetSelectedSceneSticker(nullptr);
    StickerInSceneRoot->Child(index).Destroy();
  });
  list_.moved.Register(this, [this](int from, int to) { StickerInSceneRoot->Child(from).SetSiblingIndex(to); });
  list_.changed.Register(this, [this](int index) {
    Refresh(index);
    selectionChanged.Raise();
  });
}

void PlacedStickers::RestoreSceneStickers(const std::vector<Instance>& saved, Loader& loader) {
  // Set before the loop, because each insertion spawns a view at once and that needs the loader.
  loader_ = &loader;
  for (size_t i = 0; i < saved.size(); ++i) {
    if (Quillory::TbSticker().GetOrDefault(saved[i].stickerId)) {
      list_.InsertStickerAt(Count(), saved[i]);
    } else {
      Log::Warning("[DecorateMainPanel] 还原贴纸时 TbSticker 找不到：{}", saved[i].stickerId);
      setAside_.emplace_back(i, saved[i]);
    }
  }
}

auto PlacedStickers::StickersToSave() const -> std::vector<Instance> {
  std::vector<Instance> stickers = list_.All();
  for (const auto& [place, inst] : setAside_)
    stickers.insert(stickers.begin() + std::min(place, stickers.size()), inst);
  for (int order = 0; Instance & inst : stickers) inst.orderInLayer = order++;
  return stickers;
}

auto PlacedStickers::ViewAt(int index) const -> View& { return FindPart<View>(StickerInSceneRoot->Child(index)); }

void PlacedStickers::SpawnSceneSticker(int index) {
  View& view = Instantiate(*template_, *StickerInSceneRoot);
  view.GetNode().SetName(At(index).stickerId);
  // Has to precede `Refresh`, which finds the view by its child index.
  view.GetNode().SetSiblingIndex(index);
  view.GetNode().SetActive(true);
  view.Init(Quillory::TbSticker().Get(At(index).stickerId), *loader_);
  Refresh(index);
}

void PlacedStickers::Refresh(int index) {
  ViewAt(index).ApplyTransformFromInstance(At(index));
  ViewAt(index).SetAnimationPlaying(At(index).animationPlaying);
}

void PlacedStickers::SetSelectedSceneSticker(View* item) {
  // Comes before the switch, because the drag is recorded against the sticker that is still
  // selected.
  EndDrag();
  selectedSceneSticker = item;
  selectionChanged.Raise();
}

void PlacedStickers::Add(Instance inst) {
  inst.orderInLayer = Count();
  Apply(CreateStickerOp(Count(), std::move(inst)));
  // With three stickers placed, the new one gets index 3, and `Count() - 1` is 3 once it is in.
  SetSelectedSceneSticker(&ViewAt(Count() - 1));
}

// A drag still under way when another finger steps through the history is dropped rather than recorded, since
// recording it would be a new step that cuts off everything the player could redo.
void PlacedStickers::Undo() {
  // Must come before the deselection, which would end the drag and record it.
  CancelDrag();
  SetSelectedSceneSticker(nullptr);
  history_.Undo();
}

void PlacedStickers::Redo() {
  CancelDrag();
  SetSelectedSceneSticker(nullptr);
  history_.Redo();
}

void PlacedStickers::BeginDrag(Vec2 screenPoint) {
  if (Selected()) drag_ = {StickerInSceneRoot->ScreenToLocalPoint(screenPoint), SelectedPosition()};
}

void PlacedStickers::Drag(Vec2 screenPoint) {
  if (!drag_) return;
  // Measured from the start of the drag in the root's own space, so steps do not add up errors. A
  // sticker at (100, 50) whose pointer went from (10, 10) to (30, 10) goes to (120, 50).
  const Vec2 position = drag_->dragStartLocalPos +
                        (StickerInSceneRoot->ScreenToLocalPoint(screenPoint) - drag_->dragStartLocalPointerPos);
  list_.Change(SelectedIndex(), [&](Instance& inst) { SetPosition(inst, position); });
}

void PlacedStickers::EndDrag() {
  constexpr float kLeastMove = 1e-3f;
  // Emptied first, because `Apply` calls `EndDrag` again and must find no drag there.
  const auto drag = std::exchange(drag_, std::nullopt);
  if (!drag) return;
  const MoveStickerOp move(SelectedIndex(), drag->dragStartLocalPos, SelectedPosition());
  // A move shorter than 0.001 is put back and leaves no step in the history.
  glm::distance(move.From, move.To) < kLeastMove ? move.Undo(list_) : Apply(move);
}

void PlacedStickers::CancelDrag() {
  const auto drag = std::exchange(drag_, std::nullopt);
  if (drag) MoveStickerOp(SelectedIndex(), drag->dragStartLocalPos, SelectedPosition()).Undo(list_);
}

int PlacedStickers::FindOverlapping(int selfIndex, int direction) const {
  const OverlapProbe self = ViewAt(selfIndex).Probe();
  // Walks outwards, so the first hit is the nearest: from index 2 of 5 upwards it tries 3, then 4.
  for (int index = selfIndex + direction; index >= 0 && index < Count(); index += direction) {
    if (PixelOverlap(self, ViewAt(index).Probe())) return index;
  }
  return -1;
}

void PlacedStickers::UpdateSelectedFrame() {
  constexpr Vec2 SelectedFramePadding{50, 50};
  imgSelectedFrame->SetActive(Selected() != nullptr);
  if (!Selected()) return;
  const Node& sticker = Selected()->GetNode();
  imgSelectedFrame->SetLocalPosition(sticker.LocalPosition());
  imgSelectedFrame->SetRotation(sticker.Rotation());
  imgSelectedFrame->SetLocalScale(sticker.LocalScale());
  // The padding is added before scaling: a sticker of 200 by 100 gets a frame of 250 by 150, and
  // both then share one scale.
  imgSelectedFrame->SetSize(sticker.Size() + SelectedFramePadding);
}

}  // namespace QuilloryUI
