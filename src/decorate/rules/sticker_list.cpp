/*
 * Each mutator first clamps or checks its index, then alters the vector and raises its event last,
 * so a listener that reads the list finds the new state. A rejected call raises nothing.
 */
#include "decorate/rules/sticker_list.h"

#include <algorithm>

#include "foundation/collections.h"

namespace DecorateMode {

void StickerList::InsertStickerAt(int dataIndex, DecorateStickerInstance inst) {
  dataIndex = std::clamp(dataIndex, 0, Count());
  stickers_.insert(stickers_.begin() + dataIndex, std::move(inst));
  inserted.Raise(dataIndex);
}

void StickerList::RemoveStickerAt(int dataIndex) {
  if (!Has(dataIndex)) return;
  stickers_.erase(stickers_.begin() + dataIndex);
  removed.Raise(dataIndex);
}

void StickerList::MoveSticker(int from, int to) {
  if (!Has(from) || !Has(to) || from == to) return;
  // Move takes the gap to insert at, counted before the sticker is taken out. In a list of three,
  // 0 to 2 passes 3, and 2 to 0 passes 0.
  Extensions::Move(stickers_, from, from < to ? to + 1 : to);
  moved.Raise(from, to);
}

void StickerList::Change(int dataIndex, const std::function<void(DecorateStickerInstance&)>& change) {
  if (!Has(dataIndex)) return;
  change(stickers_[dataIndex]);
  changed.Raise(dataIndex);
}

}  // namespace DecorateMode
