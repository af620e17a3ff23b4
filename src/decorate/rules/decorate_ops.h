/*
 * Each edit of the sticker list is an object that can make itself and take itself back. Both
 * directions go through StickerList's own mutators, so its listeners hear an undo or a redo like
 * any other change. An op keeps an index and plain values instead of a pointer, so it stays usable
 * while stickers are erased and put back. In return, ops must be undone in the reverse of the
 * order in which they were made, because an index fits only the list of that moment.
 */
#pragma once

#include "decorate/rules/sticker_list.h"
#include "engine/core/geometry.h"

// The steps of the editor's history. Each names its sticker by its index in the list at that point of the history.
namespace DecorateMode {

class IDecorateOp {
 public:
  virtual ~IDecorateOp() = default;
  virtual void Undo(StickerList& list) const = 0;
  virtual void Redo(StickerList& list) const = 0;
};

struct CreateStickerOp : IDecorateOp {
  CreateStickerOp(int index, DecorateStickerInstance snapshot) : Index(index), Snapshot(std::move(snapshot)) {}
  void Undo(StickerList& list) const override { list.RemoveStickerAt(Index); }
  // The op is const here, so the list gets a copy of the snapshot and the same op can be redone
  // again after another undo.
  void Redo(StickerList& list) const override { list.InsertStickerAt(Index, Snapshot); }

  int Index;
  DecorateStickerInstance Snapshot;
};

/// A creation, the other way round.
struct DeleteStickerOp : CreateStickerOp {
  using CreateStickerOp::CreateStickerOp;
  // This restores the snapshot, not the erased sticker, so the snapshot must hold the sticker's
  // state from just before the deletion.
  void Undo(StickerList& list) const override { CreateStickerOp::Redo(list); }
  void Redo(StickerList& list) const override { CreateStickerOp::Undo(list); }
};

struct ReorderStickerOp : IDecorateOp {
  ReorderStickerOp(int from, int to) : From(from), To(to) {}
  // MoveSticker takes final indexes, so swapping them is the exact inverse: moving 0 to 2 turns A
  // B C into B C A, and 2 to 0 gives A B C again.
  void Undo(StickerList& list) const override { list.MoveSticker(To, From); }
  void Redo(StickerList& list) const override { list.MoveSticker(From, To); }

  int From;
  int To;
};

/// Takes one property of a sticker from one value to another.
template <class Value, void (*Apply)(DecorateStickerInstance&, Value)>
struct ChangeStickerOp : IDecorateOp {
  ChangeStickerOp(int index, Value from, Value to) : Index(index), From(from), To(to) {}
  void Undo(StickerList& list) const override {
    // The list finds the sticker anew by its index and raises its changed event once Apply has
    // run.
    list.Change(Index, [this](auto& inst) { Apply(inst, From); });
  }
  void Redo(StickerList& list) const override {
    list.Change(Index, [this](auto& inst) { Apply(inst, To); });
  }

  int Index;
  Value From;
  Value To;
};

inline void SetPosition(DecorateStickerInstance& inst, Vec2 position) {
  inst.posX = position.x;
  inst.posY = position.y;
}
inline void SetFlipped(DecorateStickerInstance& inst, bool flipped) { inst.flipX = flipped; }
inline void SetScale(DecorateStickerInstance& inst, float scale) { inst.scale = scale; }
inline void SetPlaying(DecorateStickerInstance& inst, bool playing) { inst.animationPlaying = playing; }

using MoveStickerOp = ChangeStickerOp<Vec2, SetPosition>;
using FlipStickerOp = ChangeStickerOp<bool, SetFlipped>;
using ScaleStickerOp = ChangeStickerOp<float, SetScale>;
using AnimToggleOp = ChangeStickerOp<bool, SetPlaying>;

}  // namespace DecorateMode
