#pragma once

#include <functional>
#include <string>

#include "config/collage_records.h"
#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

// The tabs, sub-tabs and items of the sticker library.
namespace QuilloryUI {

class DecorateStickerInBoardTabPrefab : public Component {
 public:
  void Init(int categoryId, Loader& loader, Action onClick);
  void SetSelected(bool selected) { imgIcon->SetSprite(selected ? spSelected : spUnselected); }

 private:
  Part<Image> imgIcon{this};
  Part<Button> btnSelf{this};
  Sprite spSelected;
  Sprite spUnselected;
};

/// Attributes: the sprites `SelectedBg` and `UnselectedBg`.
class DecorateStickerInBoardSubTabPrefab : public Component {
 public:
  void Init(std::string displayName, Action onClick);
  void SetSelected(bool selected);

  void Configure(const Attributes& attributes) override;

 private:
  Part<Image> imgBg{this};
  Part<Button> btnSelf{this};
  Part<Text> txtSubTabName{this, "txtSubTabName"};
  Sprite SelectedBg;
  Sprite UnselectedBg;
};

/// A sticker on offer. A locked one shows a lock, and can be neither placed nor marked.
class DecorateStickerInBoardPrefab : public Component {
 public:
  void Init(const cfg::mode1::Sticker& stickerConf, bool unlocked, bool marked, Loader& loader,
            std::function<void(bool)> onMarkedChanged, Action onClickSticker);

 private:
  Part<Button> btnSelf{this};
  Part<Image> imgSticker{this, "ImgSticker"};
  Part<Node> imgLocked{this, "imgLocked"};
  Part<Toggle> togIsMarked{this, "togIsMarked"};
};

}  // namespace QuilloryUI
