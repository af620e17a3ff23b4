/*
 * Settles a drop by asking every slot whether it accepts the dragged copy. A drop over the tray
 * goes straight back; otherwise one accepting slot is filled, or the cell returns and the stickers
 * that block it flash. A successful paste then drives the tutorials, the section flow and the
 * tray, in that order.
 */
#include "collage/parts/pasting.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "collage/rules/level_progress.h"

std::vector<StickerInScene*> Pasting::GetCanPastedStickerInSceneInDragging(
    const DraggingStickerSolo& draggingStickerSolo) const {
  std::vector<StickerInScene*> slots;
  for (StickerInScene* slot : panel.slots.All()) {
    if (slot->PositionVaildIfCanPasteInDragging(draggingStickerSolo, false)) slots.push_back(slot);
  }
  return slots;
}

void Pasting::TryPasteSticker(const DraggingStickerSolo& draggingStickerSolo, StickerSolo& stickerSolo,
                              StickerInScene* targetStickerInScene, bool pasteByGm) {
  const Node& copy = draggingStickerSolo.GetNode();
  // Only a copy that lies wholly below the tray's top edge counts as put back. With the edge at
  // -400, a copy whose top is at -410 returns, and one at -390 is tried.
  const bool isOverTray = !pasteByGm && copy.WorldBounds().Max().y < panel.tray.TopEdge();
  if (isOverTray || panel.IsLeaving()) return stickerSolo.TriggerPaste(false);

  std::vector<StickerInScene*> candidates;
  std::vector<PasteStickerFailReason> reasons;
  // All slots are asked even after one accepts, because the choice between several is made below.
  // The reasons matter only if none accepts.
  for (StickerInScene* slot : panel.slots.All()) {
    std::optional<PasteStickerFailReason> reason;
    if (slot->CanPaste(draggingStickerSolo, reason, pasteByGm)) candidates.push_back(slot);
    if (reason) reasons.push_back(std::move(*reason));
  }

  if (candidates.empty()) {
    panel.hints.CompleteHintOf(targetStickerInScene, stickerSolo);
    return Refuse(stickerSolo, reasons);
  }
  // The drag tracks its slot without the layer order, so the slot may refuse what a twin's slot would take.
  const bool tracksCandidate = std::ranges::count(candidates, targetStickerInScene) > 0;
  // A null target is never among the candidates, so it is not dereferenced, and `Nearest` always
  // gets at least one slot.
  StickerInScene& slot =
      tracksCandidate ? *targetStickerInScene : *StickerInScene::Nearest(candidates, copy.Position());
  panel.hints.CompleteHintOf(&slot, stickerSolo);
  Paste(stickerSolo, slot);
}

void Pasting::Paste(StickerSolo& cell, StickerInScene& slot) {
  // The slot takes the counter's present value: at 7 it gets 7, and the next paste gets 8.
  slot.TriggerPaste(*cell.stickerConf, panel.sections.stickerPasteOrderIndex++, AnimationStartOf(*cell.stickerConf));
  cell.TriggerPaste(true);
  panel.tutorials.FinishFirstPlay();
  // Comes after both triggers, since it looks for a used-up tray and no empty slots. It is not
  // awaited, so the lines below do not wait for the next section.
  panel.sections.TryRunNextSectionOrWin();
  panel.tray.UpdateDragGuideFinger();
  panel.tutorials.TryShowCoveredSlotLesson(slot);
}

void Pasting::Refuse(StickerSolo& cell, const std::vector<PasteStickerFailReason>& reasons) {
  cell.TriggerPaste(false);
  const LayerOrder layers = panel.slots.Layers();
  LayerOrder::Ids inTheWay;
  for (const PasteStickerFailReason& reason : reasons)
    layers.FindOrderErrorStickerRecursively(reason.stickerId, inTheWay);
  // With nothing in the way, the sticker simply goes back, without a warning or a lesson.
  if (panel.slots.Warn(inTheWay)) panel.tutorials.TryShowRefusedDropLesson();
}

float Pasting::AnimationStartOf(const cfg::mode1::Sticker& sticker) const {
  const auto* group = FindGroupOf(panel.sections.GetCurrentSection().StickerAnimationSyncGroups, sticker.StickerId);
  if (!sticker.HasAnimation || !group) return 0;
  for (const auto& [id, slot] : panel.slots.ById()) {
    // The first pasted member of the group sets the time: if it is 0.8 seconds in, the new one
    // starts at 0.8. Without one, the start is 0.
    if (slot->isTriggered.Value() && std::ranges::count(*group, id) > 0) return slot->GetAnimProgressSeconds();
  }
  return 0;
}
