/*
 * Keeps one cell for each sticker on offer, fits and scrolls the sheet that holds them, and makes
 * the loose copies that are dragged or flown back. Cells are created first and InitialzeGameUI
 * then measures them, since the tray's height follows from the sheet's. Scrolling by hand, by
 * arrow or to a given cell shares one tween, which each new movement kills. Whenever a movement
 * ends or a sticker comes home, the arrows are worked out afresh from the cells that are still
 * unused.
 */
#include "collage/parts/sticker_tray.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"

void StickerTray::Init() {
  ArrowUpAnim->onClick.Register(this, [this] { ScrollByPages(-1); });
  ArrowDownAnim->onClick.Register(this, [this] { ScrollByPages(+1); });
  // A drag by hand stops the running scroll, which would otherwise go on moving the sheet under
  // the finger. The arrows stay hidden until the drag ends.
  const auto takeOver = [this] {
    ShowArrows(false, false);
    UpdateStickerSoloScrollViewAnim.Kill();
  };
  StickerSoloSV->onBeginDrag.Register(this, takeOver);
  StickerSoloSV->GetScrollbar()->onBeginDrag.Register(this, takeOver);
  StickerSoloSV->onEndDrag.Register(this, [this] { UpdateDragGuideFinger(); });
  StickerSoloSV->GetScrollbar()->onEndDrag.Register(this, [this] { UpdateDragGuideFinger(); });
  Screen::Resized().Register(this, [this] { RebuildStickerSoloAreaLayout(); });
}

// The cell is a child of StickerSoloRoot, and the dictionary holds only a pointer to it. Cells
// must therefore leave through Clear, which empties both.
void StickerTray::Create(const cfg::mode1::Sticker& sticker) {
  StickerSolo& cell = Instantiate(*StickerSoloPrefab, *StickerSoloRoot);
  cell.GetNode().SetName(sticker.StickerId);
  cell.Init(panel, sticker);
  stickerId2StickerSoloItemDic.Add(sticker.StickerId, &cell);
}

void StickerTray::Clear() {
  // The pointers go first, so that none is left to a destroyed cell.
  stickerId2StickerSoloItemDic.clear();
  StickerSoloRoot->DestroyChildren();
}

bool StickerTray::IsAnyDragging() const {
  return std::ranges::any_of(ById(), [](const auto& entry) { return entry.second->IsDragging(); });
}

// Also true for a tray without cells.
bool StickerTray::IsUsedUp() const {
  return std::ranges::all_of(ById(), [](const auto& entry) { return entry.second->isTriggered; });
}

// The order matters: the fitter sizes the sheet to its cells, the layout reads that height, and
// the arrows depend on what the resized tray shows.
void StickerTray::InitialzeGameUI() {
  StickerSoloContent->SetAnchoredPosition(Vec2(0));
  stickersizeFitter->Rebuild(StickerSoloRoot->Children());
  RebuildStickerSoloAreaLayout();
  UpdateDragGuideFinger();
}

void StickerTray::RebuildStickerSoloAreaLayout() {
  const float screenHeight = Screen::Size().y;
  // The tray is as tall as its sheet, unless that exceeds the fixed maximum or leaves too little
  // of the screen for the room above.
  const float height = std::min({screenHeight - GlobalConfiguration::MinRemainStickerInSceneArea,
                                 StickerSoloContent->Size().y, GlobalConfiguration::MaxStickerSoloAreaSizeY});
  Node& tray = StickerSoloSV->GetNode();
  // For a node stretched over the screen's height, the top offset counts down from the upper edge.
  // With a screen of 2000, a height of 600 and a lower offset of 100 it becomes -1300, so the tray
  // reaches from 100 to 700.
  tray.SetOffsets(tray.OffsetMin(), {tray.OffsetMax().x, height - screenHeight + tray.OffsetMin().y});
}

float StickerTray::ScrollRange() const {
  return std::max(StickerSoloContent->Size().y - StickerSoloViewPort->Size().y, 0.f);
}

void StickerTray::UpdateDragGuideFinger() {
  const Rect sight = StickerSoloArrowArea->WorldBounds();
  bool anyAbove = false;
  bool anyBelow = false;
  for (const auto& [id, cell] : ById()) {
    if (cell->isTriggered) continue;
    const Rect bounds = cell->GetNode().WorldBounds();
    // One unused sticker in sight is enough to hide both arrows, whatever lies beyond.
    if (bounds.Overlaps(sight)) return ShowArrows(false, false);
    (bounds.Center().y > sight.Center().y ? anyAbove : anyBelow) = true;
  }
  const float scrolled = StickerSoloContent->AnchoredPosition().y;
  // An arrow also needs room to scroll its way: the offset is 0 at the top of the sheet and
  // ScrollRange at its end.
  ShowArrows(anyAbove && scrolled > 0, anyBelow && scrolled < ScrollRange());
}

void StickerTray::ShowArrows(bool up, bool down) {
  ArrowUpAnim->GetNode().SetActive(up);
  ArrowDownAnim->GetNode().SetActive(down);
}

void StickerTray::ScrollByPages(float pages) {
  constexpr float kSeconds = 0.2f;
  UpdateStickerSoloScrollViewAnim.Kill();
  ShowArrows(false, false);
  // Positive pages go down the sheet. With a sheet of 1000 in a view of 400 the range is 600, so
  // one page down from 300 stops at 600 instead of 700.
  const float y =
      std::clamp(StickerSoloContent->AnchoredPosition().y + pages * StickerSoloViewPort->Size().y, 0.f, ScrollRange());
  UpdateStickerSoloScrollViewAnim =
      Tweens::AnchorPosY(*StickerSoloContent, y, kSeconds).SetEase(Easings::InOutCubic).OnComplete([this] {
        UpdateDragGuideFinger();
      });
}

void StickerTray::ScrollIntoView(const StickerSolo& cell) {
  constexpr float kSeconds = 0.3f;
  const Rect sticker = cell.GetNode().WorldBounds();
  // Moves no further than needed, and not at all for a cell in full view. A cell whose foot is 60
  // below the view lifts the sheet by 60; one whose top is 20 above the mask's lower edge lowers
  // it by 20. These are world distances, hence MoveY and not the anchored tween.
  const float shift = std::max(StickerSoloViewPort->WorldBounds().min.y - sticker.min.y, 0.f) -
                      std::max(sticker.Max().y - TopTransparentMask->WorldBounds().min.y, 0.f);
  UpdateStickerSoloScrollViewAnim.Kill();
  UpdateStickerSoloScrollViewAnim =
      Tweens::MoveY(*StickerSoloContent, StickerSoloContent->Position().y + shift, kSeconds).OnComplete([this] {
        UpdateDragGuideFinger();
      });
}

void StickerTray::SetScrollable(bool scrollable) {
  StickerSoloSV->SetEnabled(scrollable);
  StickerSoloSV->GetScrollbar()->SetEnabled(scrollable);
}

void StickerTray::PlayChangeStickerSoloBoardAnim() {
  constexpr float kDistance = 1500;
  constexpr float kSeconds = 1;

  Node& tray = StickerSoloSV->GetNode();
  // Cloned before the tray is moved and scrolled back, so the picture keeps the old place and
  // scroll position. It takes no touches while it slides out.
  Node& oldSheet = tray.Clone(*tray.Parent());
  oldSheet.SetName("OldSheet");
  FindPart<CanvasGroup>(oldSheet).blocksRaycasts = false;
  const float restX = tray.AnchoredPosition().x;
  tray.SetAnchoredX(restX + kDistance);
  StickerSoloSV->ScrollToStart();

  // Hints stay off until the new sheet is at rest, when the callback also destroys the clone.
  panel.hints.btnHintASticker->SetInteractable(false);
  Sequence(this)
      .Append(Tweens::AnchorPosX(tray, restX, kSeconds).SetEase(Easings::InOutCubic))
      .Join(Tweens::AnchorPosX(oldSheet, restX - kDistance, kSeconds).SetEase(Easings::InOutCubic))
      .AppendCallback([this, &oldSheet] {
        oldSheet.Destroy();
        panel.hints.btnHintASticker->SetInteractable(true);
      });
}

DraggingStickerSolo& StickerTray::MakeCopy(const cfg::mode1::Sticker& sticker, Node& parent, Vec2 worldPoint) {
  DraggingStickerSolo& copy = Instantiate(*DraggingStickerSoloPrefab, parent);
  copy.Init(sticker, panel.loader);
  copy.GetNode().SetPosition(worldPoint);
  copy.GetNode().SetAsFirstSibling();
  return copy;
}

DraggingStickerSolo& StickerTray::LiftCopy(const cfg::mode1::Sticker& sticker, Vec2 worldPoint) {
  return MakeCopy(sticker, *DraggedStickerParent, worldPoint);
}

// The sticker needs a cell in the present tray. That cell is held by reference until the copy
// lands, so it must live as long as the flight; until then it still counts as used.
void StickerTray::FlyBack(const cfg::mode1::Sticker& sticker, Vec2 worldPoint) {
  StickerSolo& cell = *ById().at(sticker.StickerId);
  MakeCopy(sticker, *CancelStickerInSceneAnimRoot, worldPoint)
      .FlyTo(cell.GetNode(), StickerSoloSV->GetNode(), [this, &cell] {
        cell.Revert();
        UpdateDragGuideFinger();
      });
}

void StickerTray::ShowTweezers(Vec2 worldPoint) {
  imgTweezers->SetActive(PlayerDataManager::playerGameData().playerSettings.showTweezer);
  // The position is set even when the player's setting hides the tweezers.
  UpdateTweezersPos(worldPoint);
}
