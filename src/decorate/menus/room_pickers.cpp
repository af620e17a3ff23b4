/*
 * Draws empty rooms as pictures and runs the choice of a room type and then a background. A type
 * with fewer than two backgrounds skips the second step and goes straight to the editor. The
 * background panel either starts a new work or, if given OnPicked, returns the choice to its
 * opener. What leaves the picker is the background's key, not its position.
 */
#include "decorate/menus/room_pickers.h"

#include <algorithm>

#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_room_config.h"
#include "decorate/decorate_save_preview_renderer.h"
#include "engine/core/log.h"

using namespace DecorateMode;
using DecorateRoomConfig::GetBgCount;
using DecorateRoomConfig::GetBgKeys;

void DecorateRoomPicture::Configure(const Attributes& attributes) {
  attributes.Read("roomType", roomType_);
  attributes.Read("index", index_);
  // Checked here because OnEnable indexes the key list without a further test.
  if (index_ < 0 || index_ >= GetBgCount(roomType_)) attributes.Fail("there is no such room");
}

void DecorateRoomPicture::OnEnable() {
  // The room from an earlier enabling is kept, so enabling again does not stack a second one.
  if (GetNode().ChildCount() > 0) return;
  Node& room = GetNode().CreateChild("Room");
  Loader loader;
  const auto bounds = QuilloryUI::DecorateSavePreviewRenderer::SpawnPreviewRoomBgs(room, loader, roomType_,
                                                                                   GetBgKeys(roomType_)[index_]);
  if (!bounds) return;
  const Vec2 fit = GetNode().Size() / bounds->size;
  // The smaller ratio lets both sides fit: a 1000 by 400 room in a 300 by 200 node gives 0.3 and
  // 0.5, so it is shown at 300 by 120.
  room.SetLocalScale(std::min(fit.x, fit.y));
  // The centre is scaled like the room: at 0.3, a centre at x = 100 needs a shift of -30.
  room.SetAnchoredPosition(-bounds->Center() * room.LocalScale().x);
}

void SelectDecorateBgItem::Init(int roomType, int index, std::function<void(SelectDecorateBgItem&)> onClick) {
  RoomType = roomType;
  Index = index;
  btnSelf->onClick.Register(this, [this, onClick = std::move(onClick)] { onClick(*this); });
  SetSelected(false);
}

namespace QuilloryUI {

void SelectDecorateTypePanel::OnInit() {
  btnClose->onClick.Register(this, [this] { CloseSelf(); });
  btnType1->onClick.Register(this, [] { OnPickType(1); });
  btnType2->onClick.Register(this, [] { OnPickType(2); });
  btnType3->onClick.Register(this, [] { OnPickType(3); });
}

void SelectDecorateTypePanel::OnPickType(int roomType) {
  if (GetBgCount(roomType) < 2) return DecorateModeFlow::CreateAndEnterEditor(roomType, GetBgKeys(roomType).front());
  Panels::Open<SelectDecorateBgPanel>(UILayer::PopUp, {.RoomType = roomType});
}

void SelectDecorateBgPanel::OnInit() {
  // The order of the areas gives the type numbers, starting at 1, and the order of the items
  // within an area gives the index into GetBgKeys. Rearranging either in the layout changes what
  // is picked.
  for (int roomType = 1; const Node* area : {Type1Area.Get(), Type2Area.Get()}) {
    for (int index = 0; SelectDecorateBgItem * item : area->GetComponentsInChildren<SelectDecorateBgItem>(true)) {
      item->Init(roomType, index++, [this](SelectDecorateBgItem& tapped) { OnItemClick(&tapped); });
    }
    ++roomType;
  }
  btnClose->onClick.Register(this, [this] { OnClickClose(); });
  btnConfirm->onClick.Register(this, [this] { OnClickConfirm(); });
}

void SelectDecorateBgPanel::OnOpen() {
  Type1Area->SetActive(data.RoomType == 1);
  Type2Area->SetActive(data.RoomType == 2);
  // Clears the choice left from an earlier opening.
  OnItemClick(nullptr);
}

void SelectDecorateBgPanel::OnItemClick(SelectDecorateBgItem* item) {
  if (selectedItem) selectedItem->SetSelected(false);
  selectedItem = item;
  if (item) item->SetSelected(true);
  // OnClickConfirm dereferences the selection unchecked and relies on the button being disabled
  // without one.
  btnConfirm->SetInteractable(item != nullptr);
}

void SelectDecorateBgPanel::OnClickConfirm() {
  const int roomType = selectedItem->RoomType;
  // The layout may hold more items than the type has backgrounds. Such a pick is logged and the
  // panel stays open.
  if (selectedItem->Index >= GetBgCount(roomType))
    return Log::Error("[SelectDecorateBgPanel] item index 越界 type={} idx={}", roomType, selectedItem->Index);
  const int key = GetBgKeys(roomType)[selectedItem->Index];
  if (!data.OnPicked) return DecorateModeFlow::CreateAndEnterEditor(roomType, key);  // which closes every panel
  data.OnPicked(roomType, key);
  CloseSelf();
}

void SelectDecorateBgPanel::OnClickClose() {
  // Without OnPicked this panel was opened on top of the type panel, so closing it ends the whole
  // choice. With it, only this panel goes.
  if (!data.OnPicked) Panels::Close<SelectDecorateTypePanel>();
  CloseSelf();
}

}  // namespace QuilloryUI
