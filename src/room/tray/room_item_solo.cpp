/*
 * Shows one sticker in the tray and passes its pointer events on to the level's handlers. The
 * node's active state is itself the record of whether the item is out, which `IsTriggered` reads,
 * so no separate flag has to be kept in step.
 */
#include "room/tray/room_item_solo.h"

#include "engine/assets/loader.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "foundation/asset_name.h"
#include "foundation/original_size_db.h"
#include "foundation/player_data_manager.h"

void RoomItemSolo::Init(RoomItemSoloInitializeParams params) {
  using enum PointerEventKind;
  _boardRoomItemConf = &params.BoardRoomItemConf;
  _events = std::move(params.events);
  ShowPicture(params.ResourceLoader);
  GetNode().SetAnchoredPosition({0, 0});

  EventTriggerSelf->On(BeginDrag).Register(this, [this](const auto& event) {
    _events.BeginDragEvent(event, *this);
    CanvasGroupSelf->alpha = 0;  // it stays active, to hear the rest of the drag
  });
  EventTriggerSelf->On(Drag).Register(this, [this](const auto& event) { _events.DraggingEvent(event, *this); });
  // True from the handler hides the cell for good; false makes it visible again after the drag.
  EventTriggerSelf->On(EndDrag).Register(
      this, [this](const auto& event) { ShowInTray(!_events.EndDragEvent(event, *this)); });
  EventTriggerSelf->On(PointerClick).Register(this, [this](const PointerEventData& event) {
    if (event.dragging) return;  // a drag that ends where it began must not take the item out twice
    UpdateViewAsDisappear();
    // Already hidden here, so the handler finds `IsTriggered` true. Only this handler may be
    // empty; the three for drags are called unchecked.
    if (_events.ClickEvent) _events.ClickEvent(event, *this);
    Audio::PlaySound("SoundEffect_DefaultButtonSound");
  });
  ShowInTray(!PlayerDataManager::Mode2Data().stickerId2StickerInfoDic.contains(StickerId()));
}

void RoomItemSolo::ShowPicture(Loader& loader) {
  constexpr std::string_view kBundle = "stickercreatesticker";
  const auto& art = _boardRoomItemConf->AssetData;
  // Without art the cell still works, as `Init` goes on to register its events.
  if (!art || art->AssetId.empty()) {
    return Log::Warning("[RoomItemSolo] sticker '{}' 缺少 AssetData，跳过 sprite 加载", StickerId());
  }
  const std::string asset = AssetName::StickerInCreateStickerAsset(art->AssetId);
  ImgSelf->SetSprite(loader.Load<Texture>(kBundle, asset));
  ImageOriginalSizeEx::SetNativeSizeOriginal(ImgSelf.Get(), kBundle, asset);
}

void RoomItemSolo::ShowInTray(bool isShown) {
  // Both are set because a drag clears only the alpha, and activating the node would not bring
  // that back.
  CanvasGroupSelf->alpha = isShown;
  GetNode().SetActive(isShown);
}
