#pragma once

#include <functional>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/core/ordered_map.h"
#include "engine/input/event_trigger.h"
#include "engine/scene/part.h"
#include "engine/tween/tween.h"
#include "room/room_enums.h"
#include "room/rules/room_body.h"

class Loader;
class RoomItem;
namespace QuilloryUI {
class BrushEffect;
}

/// The items of a room, parts included, by their sticker ids.
using RoomItemMap = OrderedMap<std::string, RoomItem*>;
using RoomItemCallback = std::function<void(RoomItem&)>;

/// `Trash`, `Misplaced` or `Stain` for the mess of the cleaning stage, and `Scene` for anything else.
RoomItemRefTypeInLevel RoleOf(const cfg::mode2::StickerConfig& row);

struct RoomItemPreinitializeParams {
  /// The parts of a composite item, which have had their own `PreInit`.
  std::vector<RoomBody*> ChildItemsList;
  Vec3Int PositionInRoom{0};
  ::RoomItemOrientation RoomItemOrientation{};
  bool IsInCorrectPosition = false;
  std::string StickerId;
  bool OriginInRoom = false;
  ::RoomItemRefTypeInLevel RoomItemRefTypeInLevel{};
};

struct RoomItemInitializeParams {
  Loader& ResourceLoader;
  std::function<void(const PointerEventData&, RoomItem&)> OnClickEvent;
  bool IsPlaced = true;
};

/// The still picture of an item's art, with its size in the room. Without a texture when the art is gone.
struct RoomItemPicture {
  std::shared_ptr<Texture> texture;
  Vec2 size{0};
};
RoomItemPicture LoadRoomItemPicture(std::string_view resId, Loader& loader);

/// A thing in a room: furniture, an ornament, garbage or a stain. It gives a `RoomBody` its picture, which follows the
/// body's orientation and is half transparent while that is not placed. It reports taps and plays its own animations.
///
/// The root of a composite item has no picture, nor have the floor and the walls.
class RoomItem : public Component, public RoomBody {
 public:
  /// Marks an item whose whole rectangle takes touches, clear pixels included.
  static constexpr std::string_view IgnoreButtonAlphaRaycastFilterTag = "Rectangular";

  /// Every body in a room on the screen is an item.
  static RoomItem& Of(RoomBody* body) { return static_cast<RoomItem&>(*body); }

  /// Throws for a sticker that the table lacks.
  void PreInit(RoomItemPreinitializeParams params);
  /// Builds the picture.
  void Init(RoomItemInitializeParams params);

  /// The root, then its parts.
  std::vector<RoomItem*> GetAllPartOfItem();
  RoomItem* GetParentRoomItem() { return &Root() == this ? nullptr : &Of(&Root()); }

  /// The ids of its own art and of its root's. Empty for none.
  std::string GetResId() const { return Row().AssetData ? Row().AssetData->AssetId : ""; }
  std::string GetStickerMetadataId() const { return RootRow().AssetData ? RootRow().AssetData->AssetId : ""; }
  /// Its still picture, or null.
  std::shared_ptr<Texture> LoadPicture(Loader& loader) const;
  /// For a root, where the selected level starts with it, or else the origin. For a part, its offset.
  Vec3Int GetOriginalPositionConfig() const;
  /// There is only the one tag.
  bool ContainsTag(std::string_view) const { return Row().AssetData && Row().AssetData->FullsizeRaycastArea; }
  bool GetIsGarbageItem() const { return RoleOf(RootRow()) == RoomItemRefTypeInLevel::Trash; }
  bool GetIsMisplacedRoomItem() const { return RoleOf(RootRow()) == RoomItemRefTypeInLevel::Misplaced; }
  bool GetIsStainRoomItem() const { return RoleOf(RootRow()) == RoomItemRefTypeInLevel::Stain; }
  RoomItemRefTypeInLevel GetRoomItemRefTypeInLevel() const { return _roomItemRefTypeInLevel; }
  StickerOriginLocation GetStickerOriginalLocation() const { return _originLocation; }
  void SetStickerOriginalLocation(StickerOriginLocation location) { _originLocation = location; }

  /// Null for an item without a picture.
  Graphic* GetSelfGraphic() const { return _selfGraphic; }
  CanvasGroup& GetSelfCanvasGroup() const { return *_selfCanvasGroup; }
  /// Null for anything but a stain.
  QuilloryUI::BrushEffect* GetBrushEffect() const;

  /// An item on its way out is disabled, and takes no touches.
  void SetEnabled(bool enabled);
  bool GetEnabled() const { return IsEnabled(); }
  /// Lets touches through while the chosen tool is not for it.
  void UpdateInteractableAndBlockRaycasts(bool isUsable);

  /// From its node to the point of its art that stands on its cell.
  Vec3 GetWorldSpacePositionDiffByPivot() const;
  Vec3 GetWorldSpaceOriginPos() const { return GetNode().Position() + GetWorldSpacePositionDiffByPivot(); }

  /// Both animations squash it about a point of the world, and are ignored while one runs.
  bool GetIsDuringAnimation() const { return _isDuringAnimation; }
  void SetIsDuringAnimation(bool isAnimating) { _isDuringAnimation = isAnimating; }
  void PlayPlaceAnimation(Vec2 worldPivot);
  /// Ends with the callback and the item's destruction.
  void PlayRevertAnimation(Vec2 worldPivot, RoomItemCallback callback);
  /// The place animation moves the node's pivot, so whoever records the node's position ends that first.
  void FinishAnimation() { _animation.Complete(); }

  /// Blinks while the hints are on and it stands where it should not.
  void UpdateHintView(bool inHintMode);

  // No level has items that must be set straight, or that appear as a bonus.
  bool GetIsIncorrectlyStatusRoomItem() const { return false; }
  void UpdateViewAsIncorrectStatus(bool isCorrect, float rotation, bool withAnimation);
  bool GetIsBounsItem() const { return false; }
  bool CanAppearAsBounsRoomItem() const { return false; }
  float GetBounsAppearProgress() const { return 0; }
  bool GetHasAppearAsBouns() const { return _hasAppearAsBouns; }
  void SetHasAppearAsBouns(bool hasAppeared);

 private:
  void InitializeView(Loader& loader);
  bool HasAnimatedArt() const { return RootRow().AssetData && RootRow().AssetData->HasAnimation; }
  Tween Squash(Vec3 restingScale, Vec2 factor, float seconds);
  void SetPivot2TargetPos(Vec2 worldPoint);
  void SetPivotWithoutRealPosChange(Vec2 pivot);

  /// Makes small garbage easy to tap.
  Part<Graphic> MinClickArea{this, "MinClickArea"};
  Part<CanvasGroup> _selfCanvasGroup{this};
  Part<EventTrigger> _trigger{this};
  Handle<Graphic> _selfGraphic;
  RoomItemRefTypeInLevel _roomItemRefTypeInLevel{};
  StickerOriginLocation _originLocation = StickerOriginLocation::Scene;
  bool _hasAppearAsBouns = false;
  bool _isDuringAnimation = false;
  Tween _animation;
  Tween _warningTween;
};
