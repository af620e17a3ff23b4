#pragma once

#include <string>
#include <vector>

#include "config/collage_records.h"
#include "engine/core/ordered_map.h"
#include "foundation/enums.h"

/// What lies on what in a collage level at one moment, and what follows from that.
///
/// A sticker's `PostIdList` names those that lie above it. Only the stickers of the sections built so far have a slot.
class LayerOrder {
 public:
  using Ids = std::vector<std::string>;

  struct Slot {
    const cfg::mode1::Sticker* conf = nullptr;
    /// Counted from 1.
    int section = 1;
    bool isPasted = false;
    int pasteOrder = -1;
  };

  /// Slots are added in their configured order: by section, then as the section lists them.
  void Add(Slot slot) { slots_.Add(slot.conf->StickerId, slot); }

  /// The pasted stickers that lie directly above this one.
  Ids AnyPostStickerPasted(const cfg::mode1::Sticker& sticker) const;
  /// Adds the pasted stickers above this one, and those above them, that `container` does not hold yet.
  void FindOrderErrorStickerRecursively(const std::string& currStickerId, Ids& container) const;
  /// In a full section: the stickers that went in before one that belongs beneath them, and all that lie on those.
  Ids FindMisplaced(int section) const;
  /// Whether `target` lies above `curr` by a chain in which a lower sticker is not pasted yet.
  bool CanReachAndHasBlock(const cfg::mode1::Sticker& curr, const cfg::mode1::Sticker& target, bool hasBlock = false,
                           int depth = 0) const;
  /// Whether pasting this sticker has covered a slot that is still empty.
  bool CoversEmptySlot(const cfg::mode1::Sticker& sticker) const;
  /// Back to front. The challenge difficulty shows the current section as the player stacked it.
  Ids RenderOrder(int currentSection, Difficulty difficulty) const;

 private:
  OrderedMap<std::string, Slot> slots_;
};
