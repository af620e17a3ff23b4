#pragma once

#include <vector>

#include "collage/parts/level_part.h"
#include "collage/rules/layer_order.h"
#include "collage/views/sticker_in_scene.h"
#include "engine/widgets/toggle.h"

/// The slots of the sections built so far: which of them show, in what order they are drawn, and how new ones arrive.
class RoomSlots : public LevelPart {
 public:
  using LevelPart::LevelPart;

  void Create(const cfg::mode1::Sticker& sticker);
  /// In their configured order. A slot lasts as long as the panel.
  const std::vector<StickerInScene*>& All() const { return all_; }
  const OrderedMap<std::string, StickerInScene*>& ById() const { return stickerId2StickerInSceneItemDic; }
  std::vector<StickerInScene*> OfCurrentSection() const;
  /// The first empty slot; null when all are pasted.
  StickerInScene* FirstEmpty() const;
  LayerOrder Layers() const;

  void ResortStickerInRoomRenderQueue();
  /// The members of an animation group keep still until all of them are pasted.
  void UpdateAnimGroupView(const cfg::mode1::Sticker& conf);
  /// Plays a copy of the effect over the room, at its own size whatever the zoom.
  Particles& SpawnEffect(const Particles& original, Vec2 worldPoint);

  /// Makes these flash red, with a sound. Tells whether there were any.
  bool Warn(const LayerOrder::Ids& stickerIds);
  void CompleteAllWarningStickerInScene();

  bool HidesWhileDragging() const { return togNormalDifficultyHideHint->IsOn(); }
  /// These act only when `flag` is set.
  void AddStickerInSceneItemsHideReason(std::string_view reason, bool allowSameFlag, bool flag);
  void RemoveStickerInSceneItemsHideReason(std::string_view reason, bool flag);
  /// The challenge difficulty shows only the silhouette of the section's first sticker.
  void UpdateHardModeStickerInSceneActive();
  void ClearAllCauseStickerInSceneHideItem();

  /// A section of which nothing is pasted yet brings its silhouettes in one by one.
  void PrepareForDropAnimIfNeeded();
  void PlayStickerInSceneDropAnimIfNeeded();

 private:
  bool NeedPlayDropAnim() const;

  Part<Node> RoomItemRoot{layout, "RoomItemRoot"};
  Part<Node> PasteAnimRoot{layout, "PasteAnimRoot"};
  Part<StickerInScene> StickerInScenePrefab{layout, "StickerInScenePrefab"};
  Part<Toggle> togNormalDifficultyHideHint{layout, "togNormalDifficultyHideHint"};
  OrderedMap<std::string, StickerInScene*> stickerId2StickerInSceneItemDic;
  std::vector<StickerInScene*> all_;
};
