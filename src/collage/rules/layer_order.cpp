/*
 * Answers questions about stacking by following each sticker's list of those above it through the
 * slots built so far. Direct neighbours that are pasted are the basic step; misplaced stickers are
 * found from them by comparing paste numbers and then climbing further. Covered empty slots are
 * found by a separate walk that also passes through unpasted stickers. Nothing here changes the
 * slots.
 */
#include "collage/rules/layer_order.h"

#include <algorithm>

#include "engine/core/log.h"

using cfg::mode1::Sticker;

namespace {

bool AddOnce(LayerOrder::Ids& ids, const std::string& id) {
  if (std::ranges::count(ids, id) > 0) return false;
  ids.push_back(id);
  return true;
}

}  // namespace

LayerOrder::Ids LayerOrder::AnyPostStickerPasted(const Sticker& sticker) const {
  Ids pasted;
  for (const std::string& id : sticker.PostIdList) {
    if (const Slot* slot = slots_.Find(id); slot && slot->isPasted) pasted.push_back(id);
  }
  return pasted;
}

void LayerOrder::FindOrderErrorStickerRecursively(const std::string& currStickerId, Ids& container) const {
  for (const std::string& id : AnyPostStickerPasted(*slots_.at(currStickerId).conf)) {
    // Only a newly added sticker is climbed from, so one reached by two ways is handled once and a
    // circle in the lists comes to an end.
    if (AddOnce(container, id)) FindOrderErrorStickerRecursively(id, container);
  }
}

LayerOrder::Ids LayerOrder::FindMisplaced(int section) const {
  Ids misplaced;
  for (const auto& [id, slot] : slots_) {
    if (slot.section != section) continue;
    for (const std::string& above : AnyPostStickerPasted(*slot.conf)) {
      // If a sticker went in as number 5 and one above it as number 3, the one above is misplaced.
      if (slots_.at(above).pasteOrder < slot.pasteOrder) AddOnce(misplaced, above);
    }
  }
  // Loops over a copy, because the walk appends to the list and would invalidate the iteration.
  for (const std::string& id : Ids(misplaced)) FindOrderErrorStickerRecursively(id, misplaced);
  return misplaced;
}

// Walks upward, and hasBlock remembers whether any sticker passed below the target was unpasted.
// The target's own state does not count. Chains deeper than nine steps are logged and treated as
// not reaching it.
bool LayerOrder::CanReachAndHasBlock(const Sticker& curr, const Sticker& target, bool hasBlock, int depth) const {
  constexpr int kMaxDepth = 9;
  if (depth > kMaxDepth) {
    Log::Error("Max recursion depth reached: {}, curr={}, target={}", depth, curr.StickerId, target.StickerId);
    return false;
  }
  if (&curr == &target) return hasBlock;
  const Slot* slot = slots_.Find(curr.StickerId);
  return slot && std::ranges::any_of(curr.PostIdList_Ref, [&](const Sticker* above) {
           return above && CanReachAndHasBlock(*above, target, hasBlock || !slot->isPasted, depth + 1);
         });
}

bool LayerOrder::CoversEmptySlot(const Sticker& sticker) const {
  return std::ranges::any_of(slots_,
                             [&](const auto& entry) { return CanReachAndHasBlock(*entry.second.conf, sticker); });
}

LayerOrder::Ids LayerOrder::RenderOrder(int currentSection, Difficulty difficulty) const {
  Ids order;
  for (const auto& [id, slot] : slots_) order.push_back(id);
  if (difficulty != Difficulty::Hard) return order;

  // Everything but the current section's pasted stickers gets -1 and stays at the back in
  // configured order. With a from an earlier section, b pasted as 7, c empty and d pasted as 5,
  // the order is a, c, d, b.
  std::ranges::stable_sort(order, {}, [&](const std::string& id) {
    const Slot& slot = slots_.at(id);
    return slot.section == currentSection && slot.isPasted ? slot.pasteOrder : -1;
  });
  return order;
}
