#pragma once

#include <functional>
#include <vector>

#include "decorate/decorate_save_data.h"
#include "engine/core/event.h"

namespace DecorateMode {

/// The stickers of the work being edited, from the bottom layer up. It announces every change, so a view can follow.
///
/// An operation on an index outside the list does nothing.
class StickerList {
 public:
  const std::vector<DecorateStickerInstance>& All() const { return stickers_; }
  int Count() const { return static_cast<int>(stickers_.size()); }

  /// An index outside the list means its nearer end.
  void InsertStickerAt(int dataIndex, DecorateStickerInstance inst);
  void RemoveStickerAt(int dataIndex);
  /// The sticker ends at the index `to`.
  void MoveSticker(int from, int to);
  void Change(int dataIndex, const std::function<void(DecorateStickerInstance&)>& change);

  Event<int> inserted;
  Event<int> removed;
  Event<int, int> moved;
  Event<int> changed;

 private:
  bool Has(int index) const { return index >= 0 && index < Count(); }

  std::vector<DecorateStickerInstance> stickers_;
};

}  // namespace DecorateMode
