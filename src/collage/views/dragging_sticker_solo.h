#pragma once

#include "config/collage_records.h"
#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/scene/part.h"

/// The copy of a tray sticker that the finger carries, or that flies back to the tray.
class DraggingStickerSolo : public Component {
 public:
  void Init(const cfg::mode1::Sticker& sticker, Loader& loader);
  /// Flies to the target, calls back and destroys itself. It fades on the way to a target above `validArea`.
  void FlyTo(Node& target, const Node& validArea, Action callback);

  const cfg::mode1::Sticker* stickerConf = nullptr;

 private:
  Part<Image> imgSelf{this};
};
