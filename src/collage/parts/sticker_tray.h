#pragma once

#include "collage/parts/level_part.h"
#include "collage/views/sticker_solo.h"
#include "engine/core/ordered_map.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "ui/widgets/custom_size_fitter.h"

/// The sheet of the current section's stickers at the foot of the screen, and the copies that are lifted off it.
class StickerTray : public LevelPart {
 public:
  using LevelPart::LevelPart;
  void Init();

  void Create(const cfg::mode1::Sticker& sticker);
  void Clear();
  const OrderedMap<std::string, StickerSolo*>& ById() const { return stickerId2StickerSoloItemDic; }
  bool IsAnyDragging() const;
  bool IsUsedUp() const;

  /// Fits the sheet to its stickers and the tray to the sheet, scrolled to the top.
  void InitialzeGameUI();
  /// Shows an arrow toward the remaining stickers while none of them is in sight.
  void UpdateDragGuideFinger();
  /// Slides a picture of the present sheet out, and the tray in after it. The caller then refills the tray.
  void PlayChangeStickerSoloBoardAnim();
  void ScrollIntoView(const StickerSolo& cell);
  void SetScrollable(bool scrollable);
  /// The height in the world at which the room's view ends.
  float TopEdge() const { return StickerSoloTitle->WorldBounds().Max().y; }

  DraggingStickerSolo& LiftCopy(const cfg::mode1::Sticker& sticker, Vec2 worldPoint);
  /// Flies a copy home. The sticker can be used again once it has landed.
  void FlyBack(const cfg::mode1::Sticker& sticker, Vec2 worldPoint);
  void ShowTweezers(Vec2 worldPoint);
  void UpdateTweezersPos(Vec2 worldPoint) { imgTweezers->SetPosition(worldPoint); }
  void HideTweezers() { imgTweezers->SetActive(false); }

  Part<ScrollView> StickerSoloSV{layout, "StickerSoloSV"};

 private:
  void RebuildStickerSoloAreaLayout();
  DraggingStickerSolo& MakeCopy(const cfg::mode1::Sticker& sticker, Node& parent, Vec2 worldPoint);
  void ScrollByPages(float pages);
  void ShowArrows(bool up, bool down);
  float ScrollRange() const;

  Part<Node> StickerSoloTitle{layout, "StickerSoloTitle"};
  Part<Node> StickerSoloViewPort{layout, "StickerSoloViewPort"};
  Part<Node> StickerSoloContent{layout, "StickerSoloContent"};
  Part<CustomSizeFitter> stickersizeFitter{layout, "StickerSoloContent"};
  Part<Node> StickerSoloRoot{layout, "StickerSoloRoot"};
  Part<Node> StickerSoloArrowArea{layout, "StickerSoloArrowArea"};
  Part<Node> TopTransparentMask{layout, "TopTransparentMask"};
  Part<Button> ArrowUpAnim{layout, "ArrowUpAnim"};
  Part<Button> ArrowDownAnim{layout, "ArrowDownAnim"};
  Part<StickerSolo> StickerSoloPrefab{layout, "StickerSoloPrefab"};
  Part<DraggingStickerSolo> DraggingStickerSoloPrefab{layout, "DraggingStickerSoloPrefab"};
  Part<Node> DraggedStickerParent{layout, "DraggedStickerParent"};
  Part<Node> CancelStickerInSceneAnimRoot{layout, "CancelStickerInSceneAnimRoot"};
  Part<Node> imgTweezers{layout, "imgTweezers"};
  OrderedMap<std::string, StickerSolo*> stickerId2StickerSoloItemDic;
  Tween UpdateStickerSoloScrollViewAnim;
};
