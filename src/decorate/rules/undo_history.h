#pragma once

#include <deque>
#include <memory>

#include "decorate/rules/decorate_ops.h"

namespace DecorateMode {

/// The line of changes that undo and redo step along. A new change cuts off what could be redone.
class UndoHistory {
 public:
  static constexpr size_t MaxUndoSteps = 100;

  explicit UndoHistory(StickerList& list) : list_(list) {}

  /// Makes the change and records it.
  void PushOp(std::unique_ptr<IDecorateOp> op);
  bool CanUndo() const { return !undoStack.empty(); }
  bool CanRedo() const { return !redoStack.empty(); }
  void Undo() { Step(undoStack, redoStack, &IDecorateOp::Undo); }
  void Redo() { Step(redoStack, undoStack, &IDecorateOp::Redo); }

  Event<> changed;

 private:
  using Stack = std::deque<std::unique_ptr<IDecorateOp>>;

  void Step(Stack& from, Stack& to, void (IDecorateOp::*apply)(StickerList&) const);

  StickerList& list_;
  Stack undoStack;
  Stack redoStack;
};

}  // namespace DecorateMode
