/*
 * Checks saved pastes against a level's content and renumbers them by section. The check replays
 * the pastes against the slots and stickers of all sections up to the saved one, and turns the
 * progress down at the first that does not fit. The renumbering changes only the order numbers, in
 * place.
 */
#include "collage/rules/level_progress.h"

#include <algorithm>
#include <set>

const std::vector<std::string>* FindGroupOf(const std::vector<std::vector<std::string>>& groups,
                                            const std::string& stickerId) {
  const auto group =
      std::ranges::find_if(groups, [&](const auto& ids) { return std::ranges::count(ids, stickerId) > 0; });
  return group == groups.end() ? nullptr : &*group;
}

bool CanResume(const cfg::mode1::Level& level, const PlayerLevelProgressData& progress) {
  if (progress.lastSectionId < 1 || progress.lastSectionId > std::ssize(level.SectionIds_Ref)) return false;

  // A paste fills one slot that is there with one sticker that fits it.
  std::set<std::string> emptySlots;
  for (int i = 0; i < progress.lastSectionId; ++i) {
    emptySlots.insert(level.SectionIds_Ref[i]->StickerIds.begin(), level.SectionIds_Ref[i]->StickerIds.end());
  }
  std::set<std::string> unusedStickers = emptySlots;
  for (const PastedStickerInfo& paste : progress.pastedStickerInfos) {
    const std::string& slot = paste.stickerId;
    const std::string& sticker = paste.fromStickerId;
    // Erasing fails for an id that is unknown or already taken, so a slot filled twice or a
    // sticker used twice is refused as well.
    if (!emptySlots.erase(slot) || !unusedStickers.erase(sticker)) return false;
    if (slot != sticker && !IsTwin(level, slot, sticker)) return false;
  }

  // The tray offers only the current section.
  const auto& current = level.SectionIds_Ref[progress.lastSectionId - 1]->StickerIds;
  // Empty slots are allowed in the current section only; one left in an earlier section could not
  // be filled any more.
  return std::ranges::all_of(emptySlots, [&](const std::string& id) { return std::ranges::count(current, id) > 0; });
}

void ResortPastedStickerSaveFile(const cfg::mode1::Section& section, std::vector<PastedStickerInfo>& pastes) {
  // These point into `pastes`, which must not grow or shrink while they are in use.
  std::vector<PastedStickerInfo*> own;
  for (const std::string& id : section.StickerIds) {
    const auto paste = std::ranges::find(pastes, id, &PastedStickerInfo::stickerId);
    if (paste != pastes.end()) own.push_back(&*paste);
  }
  if (own.empty()) return;
  // The least number is taken before any is overwritten. For a section listing a, b, c with the
  // numbers 7, 5, 6, they become 5, 6, 7. Slots without a paste use up no number.
  int order = std::ranges::min(own, {}, &PastedStickerInfo::pasteOrder)->pasteOrder;
  for (PastedStickerInfo* paste : own) paste->pasteOrder = order++;
}
