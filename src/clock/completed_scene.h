#pragma once

#include <string>

#include "config/collage_records.h"
#include "config/room_records.h"
#include "engine/assets/loader.h"
#include "engine/scene/node.h"
#include "foundation/enums.h"

// The pieces of a finished scene behind the clock. They move if they can, and take no touches.

class CompletedStickerInScene : public Component {
 public:
  void Init(const cfg::mode1::Sticker& stickerConf, Vec3 localPos, Loader& loader);
};

class CompletedMode2StickerInScene : public Component {
 public:
  /// The art is that of `resId`. The configuration only says whether it is animated.
  void Init(const cfg::mode2::StickerConfig& stickerConfig, const std::string& resId, Vec3 localPos,
            RoomItemOrientation orientation, Loader& loader);
};

/// Holds those pieces, and lets go of them as the game quits.
class TimeModeRoom : public Component {
 public:
  void Awake() override;
};
