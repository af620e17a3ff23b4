/*
 * Lays out the tray's cells from top to bottom and keeps them by sticker id, for returning items
 * and for the arrows. `Init` must run first, since the other methods rely on that dictionary. The
 * arrows are worked out anew when a drag ends or an item returns.
 */
#include "room/tray/custom_paste_solo_controller.h"

#include <algorithm>

#include "room/room_item.h"

void CustomPasteSoloController::Init(const CustomPasteSoloInitializeParams& params) {
  constexpr float kGap = 30;

  std::vector<Node*> cells;
  float top = -kGap;
  for (const cfg::mode2::StickerConfig* row : params.LevelConfig.StickersInBox_Ref) {
    RoomItemSolo& cell = Instantiate(*RoomItemSoloPrefab, *StickerSoloRoot);
    cell.Init({*row, params.ResourceLoader, params.events});
    _soloId2SoloItemDic.Add(row->StickerId, &cell);
    Node& node = *cells.emplace_back(&cell.GetNode());
    node.SetName("Solo " + row->StickerId);
    // Puts the cell's upper edge at `top`, wherever its origin lies. With 50 above the origin and
    // a height of 100, the first cell gets y -80 and the next `top` is -160.
    node.SetAnchoredY(top - node.LocalRect().Max().y);
    top -= node.Size().y + kGap;
  }
  StickersizeFitter->Rebuild(cells);
  StickerSoloSV->Content().SetAnchoredPosition({0, 0});

  StickerSoloSV->onEndDrag.Register(this, [this] { UpdateDragArrow(); });
  if (Scrollbar* scrollbar = StickerSoloSV->GetScrollbar()) {
    scrollbar->onBeginDrag.Register(this, [this] { ShowArrows(false, false); });
    scrollbar->onEndDrag.Register(this, [this] { UpdateDragArrow(); });
  }
  UpdateDragArrow();
}

void CustomPasteSoloController::RevertRoomItem(const RoomItem& item) {
  RoomItemSolo& cell = *_soloId2SoloItemDic.at(item.GetRootStickerIdConfig());
  // A child is looked up by its root's id, and leaves the root's cell as it is.
  if (!item.GetIsChildItem()) cell.UpdateViewAsAppear();
  UpdateDragArrow();
}

void CustomPasteSoloController::UpdateDragArrow() {
  const Rect view = StickerSoloArrowArea->WorldBounds();
  bool isAbove = false;
  bool isBelow = false;
  for (const auto& [id, cell] : _soloId2SoloItemDic) {
    if (cell->IsTriggered()) continue;
    const Rect bounds = cell->GetNode().WorldBounds();
    // One cell in view is enough to hide both arrows.
    if (bounds.Overlaps(view)) return ShowArrows(false, false);
    (bounds.Center().y > view.Center().y ? isAbove : isBelow) = true;
  }
  const Node& content = StickerSoloSV->Content();
  const float scrolled = content.AnchoredPosition().y;
  // An arrow also needs room to scroll: with content 1000 high in a viewport of 600, the lower one
  // goes at 400.
  ShowArrows(isAbove && scrolled > 0, isBelow && scrolled < content.Size().y - StickerSoloSV->Viewport().Size().y);
}

void CustomPasteSoloController::ShowArrows(bool up, bool down) {
  ArrowUpAnim->SetActive(up);
  ArrowDownAnim->SetActive(down);
}

std::pair<bool, Vec3> CustomPasteSoloController::CalculateDestFlyVector(const Node& cell, const Node& target) const {
  const float ceiling = FlyVaildArea->WorldBounds().Max().y;
  Vec3 destination = target.Position();
  // Stops the flight just past the ceiling: at 500, with 50 above the cell's origin, a target at
  // 800 becomes 550.
  destination.y = std::min(destination.y, ceiling + cell.LocalRect().Max().y);
  return {target.WorldBounds().min.y > ceiling, destination - cell.Position()};
}
