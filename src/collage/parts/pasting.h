#pragma once

#include <vector>

#include "collage/parts/level_part.h"
#include "collage/views/sticker_in_scene.h"
#include "collage/views/sticker_solo.h"

/// Decides what becomes of a dropped sticker: it sticks, it is refused for its layer, or it just goes back.
class Pasting : public LevelPart {
 public:
  using LevelPart::LevelPart;

  /// The slots that would pull the copy in from where it is.
  std::vector<StickerInScene*> GetCanPastedStickerInSceneInDragging(
      const DraggingStickerSolo& draggingStickerSolo) const;
  /// `targetStickerInScene` is the slot that the drag was being pulled to, if any; it takes the sticker when it accepts
  /// it, and otherwise the nearest slot that does.
  void TryPasteSticker(const DraggingStickerSolo& draggingStickerSolo, StickerSolo& stickerSolo,
                       StickerInScene* targetStickerInScene, bool pasteByGm);

 private:
  void Paste(StickerSolo& cell, StickerInScene& slot);
  void Refuse(StickerSolo& cell, const std::vector<PasteStickerFailReason>& reasons);
  /// Where in its loop the sticker starts, so as to run in step with a pasted one of its group.
  float AnimationStartOf(const cfg::mode1::Sticker& sticker) const;
};
