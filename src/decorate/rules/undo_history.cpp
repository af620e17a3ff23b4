/*
 * A new op takes the same path as a redo: it is put alone on the redo stack, and Step applies it
 * and hands it to the undo stack.
 */
#include "decorate/rules/undo_history.h"

namespace DecorateMode {

void UndoHistory::PushOp(std::unique_ptr<IDecorateOp> op) {
  redoStack.clear();
  redoStack.push_back(std::move(op));
  Redo();
  // The 101st op pushes out the oldest, which can then no longer be undone.
  if (undoStack.size() > MaxUndoSteps) undoStack.pop_front();
}

void UndoHistory::Step(Stack& from, Stack& to, void (IDecorateOp::*apply)(StickerList&) const) {
  if (from.empty()) return;
  std::unique_ptr<IDecorateOp> op = std::move(from.back());
  from.pop_back();
  (*op.*apply)(list_);
  to.push_back(std::move(op));
  changed.Raise();
}

}  // namespace DecorateMode
