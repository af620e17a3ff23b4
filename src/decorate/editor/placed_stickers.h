#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "decorate/editor/decorate_sticker_in_scene_prefab.h"
#include "decorate/rules/undo_history.h"
#include "engine/scene/part.h"

namespace QuilloryUI {

/// The stickers in the editor's scene: their list and its history, a view for each, and the one that is selected.
class PlacedStickers : public Component {
 public:
  using View = DecorateStickerInScenePrefab;
  using Instance = DecorateMode::DecorateStickerInstance;

  /// Stickers that the tables lack are set aside, and `StickersToSave` puts them back.
  void RestoreSceneStickers(const std::vector<Instance>& saved, Loader& loader);
  std::vector<Instance> StickersToSave() const;

  int Count() const { return list_.Count(); }
  const Instance& At(int index) const { return list_.All().at(index); }
  View& ViewAt(int index) const;

  View* Selected() const { return selectedSceneSticker; }
  /// -1 without a selection.
  int SelectedIndex() const { return Selected() ? Selected()->GetNode().SiblingIndex() : -1; }
  void SetSelectedSceneSticker(View* item);

  /// Makes a change that can be undone.
  template <class Op>
  void Apply(Op op) {
    EndDrag();
    history_.PushOp(std::make_unique<Op>(std::move(op)));
  }
  /// Puts the sticker on top and selects it.
  void Add(Instance inst);
  void Undo();
  void Redo();
  DecorateMode::UndoHistory& History() { return history_; }

  /// The selected sticker follows the finger's movement. The whole drag is one step, and any other change ends it.
  void BeginDrag(Vec2 screenPoint);
  void Drag(Vec2 screenPoint);
  void EndDrag();
  /// Puts the dragged sticker back where the drag began, recording nothing.
  void CancelDrag();

  /// The nearest sticker in that direction that this one really overlaps; -1 for none.
  int FindLowestOverlappingAbove(int selfIndex) const { return FindOverlapping(selfIndex, +1); }
  int FindHighestOverlappingBelow(int selfIndex) const { return FindOverlapping(selfIndex, -1); }

  void Awake() override;
  void LateUpdate() override { UpdateSelectedFrame(); }

  /// Raised when another sticker is selected, or the selected one changes.
  Event<> selectionChanged;

 private:
  struct DragStart {
    Vec2 dragStartLocalPointerPos;
    Vec2 dragStartLocalPos;
  };

  void SpawnSceneSticker(int index);
  void Refresh(int index);
  void UpdateSelectedFrame();
  int FindOverlapping(int selfIndex, int direction) const;
  Vec2 SelectedPosition() const { return {At(SelectedIndex()).posX, At(SelectedIndex()).posY}; }

  /// Its children are the views, in the list's order.
  Part<Node> StickerInSceneRoot{this, "StickerInSceneRoot"};
  Part<View> template_{this, "DecorateStickerInScenePrefab"};
  Part<Node> imgSelectedFrame{this, "imgSelectedFrame"};
  Handle<Loader> loader_;
  DecorateMode::StickerList list_;
  DecorateMode::UndoHistory history_{list_};
  std::vector<std::pair<size_t, Instance>> setAside_;  // with their places in the saved list
  Handle<View> selectedSceneSticker;
  std::optional<DragStart> drag_;
};

}  // namespace QuilloryUI
