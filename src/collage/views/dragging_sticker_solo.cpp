/*
 * Dresses the loose copy of a sticker and flies it to a target, where it ends itself.
 */
#include "collage/views/dragging_sticker_solo.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "ui/art.h"

void DraggingStickerSolo::Init(const cfg::mode1::Sticker& sticker, Loader& loader) {
  stickerConf = &sticker;
  ShowArt(*imgSelf, loader, "stickersolo", AssetName::StickerSoloAsset(sticker.StickerId));
  GetNode().SetActive(true);
}

void DraggingStickerSolo::FlyTo(Node& target, const Node& validArea, Action callback) {
  constexpr float kFlightSeconds = 1.4f;

  Node& node = GetNode();
  const float areaTop = validArea.WorldBounds().Max().y;
  Vec3 end = target.Position();
  // Caps the climb. A copy 100 high with its pivot at 0.5 stops at most 50 above the area's top,
  // just outside it.
  end.y = std::min(end.y, areaTop + node.WorldBounds().size.y * (1 - node.Pivot().y));

  const Sequence flight(this);
  flight.Append(Tweens::Move(node, end, kFlightSeconds).SetEase(Easings::InOutQuad));
  if (target.WorldBounds().min.y > areaTop)
    flight.Join(Tweens::Fade(*imgSelf, 0, kFlightSeconds).SetEase(Easings::InOutQuad));
  // The callback runs first, while the copy still exists.
  flight.AppendCallback([&node, callback = std::move(callback)] {
    callback();
    node.Destroy();
  });
}
