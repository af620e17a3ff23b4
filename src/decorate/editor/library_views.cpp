/*
 * Fills in the tabs, sub-tabs and stickers that the library shows, and passes clicks and marks on
 * to callbacks. The views decide nothing about selection themselves: whoever owns them calls
 * `SetSelected`, which swaps sprites that are already at hand.
 */
#include "decorate/editor/library_views.h"

#include "engine/core/log.h"
#include "engine/scene/attributes.h"
#include "foundation/asset_name.h"

namespace QuilloryUI {

void DecorateStickerInBoardTabPrefab::Init(int categoryId, Loader& loader, Action onClick) {
  // Both sprites are loaded up front so that `SetSelected` merely swaps them. The icon is not set
  // here, so a call to `SetSelected` has to follow.
  spSelected = loader.Load<Texture>("decoratemodetabs", AssetName::DecorateTabSelected(categoryId));
  spUnselected = loader.Load<Texture>("decoratemodetabs", AssetName::DecorateTabUnselected(categoryId));
  btnSelf->onClick.Register(this, std::move(onClick));
}

void DecorateStickerInBoardSubTabPrefab::Configure(const Attributes& attributes) {
  attributes.Read("SelectedBg", SelectedBg);
  attributes.Read("UnselectedBg", UnselectedBg);
}

void DecorateStickerInBoardSubTabPrefab::Init(std::string displayName, Action onClick) {
  txtSubTabName->SetText(std::move(displayName));
  btnSelf->onClick.Register(this, std::move(onClick));
}

void DecorateStickerInBoardSubTabPrefab::SetSelected(bool selected) {
  constexpr const char* ColorSelected = "#AE89BC";
  constexpr const char* ColorUnselected = "#EFC1CF";
  imgBg->SetSprite(selected ? SelectedBg : UnselectedBg);
  // A colour that cannot be parsed falls back to white.
  txtSubTabName->SetColor(ParseColor(selected ? ColorSelected : ColorUnselected).value_or(kWhite));
}

void DecorateStickerInBoardPrefab::Init(const cfg::mode1::Sticker& stickerConf, bool unlocked, bool marked,
                                        Loader& loader, std::function<void(bool)> onMarkedChanged,
                                        Action onClickSticker) {
  constexpr float kLockedAlpha = 0.4f;

  imgLocked->SetActive(!unlocked);
  togIsMarked->GetNode().SetActive(unlocked);
  // Set without notifying, so that showing a stored mark is not reported as a change made by the
  // player.
  togIsMarked->SetIsOnWithoutNotify(marked);
  togIsMarked->onValueChanged.Register(this, std::move(onMarkedChanged));
  // Together with the hidden toggle above, this is what keeps a locked sticker from being placed
  // or marked.
  btnSelf->SetInteractable(unlocked);
  btnSelf->onClick.Register(this, std::move(onClickSticker));

  imgSticker->SetSprite(loader.Load<Texture>("stickersolowithoutoutline",
                                             AssetName::StickerSoloWithoutOutlineAsset(stickerConf.StickerId)));
  imgSticker->SetAlpha(unlocked ? 1 : kLockedAlpha);
  // Without a picture the image is switched off, but the item stays, and an unlocked one can still
  // be clicked.
  imgSticker->SetEnabled(imgSticker->GetSprite() != nullptr);
  if (!imgSticker->GetSprite())
    Log::Error("[DecorateStickerInBoardPrefab] sticker sprite 丢失 stickerId={}", stickerConf.StickerId);
}

}  // namespace QuilloryUI
