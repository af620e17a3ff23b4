#pragma once

#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_group.h"

namespace QuilloryUI {

/// One sticker of the announcement.
class NewUnlockDecorateStickerPrefab : public Component {
 public:
  void Setup(const std::string& stickerId, Loader& loader);

 private:
  Part<Image> imgPreview{this, "imgPreview"};
};

struct UnlockNewDecorateModeStickerPanelData {};

/// Shows the stickers that the levels completed since the last time have brought. Closing it counts as having seen
/// them.
class UnlockNewDecorateModeStickerPanel : public PanelOf<UnlockNewDecorateModeStickerPanelData> {
 private:
  void OnInit() override;
  void OnClose() override;

  Part<Text> txtDescribe{this, "txtDescribe"};
  Part<GridLayoutGroup> SVContent{this, "SVContent"};
  Part<Node> imgmore{this, "imgmore"};
  Part<Button> btnClose{this, "btnClose"};
  Part<NewUnlockDecorateStickerPrefab> itemTemplate_{this, "NewUnlockDecorateStickerPrefab"};
  Loader loader;
};

}  // namespace QuilloryUI
