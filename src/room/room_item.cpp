/*
 * Builds and animates the view of one thing in a room. PreInit fills the body from the sticker
 * table and sets the role, and Init then builds the picture which that role calls for and ties it
 * to the orientation and the placed state. The picture is kept in _selfGraphic, which stays null
 * for items without art, so the later methods check it. Placing and reverting squash the node
 * about a temporary pivot and share one flag, so that neither starts during the other.
 */
#include "room/room_item.h"

#include <algorithm>

#include "config/vectors.h"
#include "engine/assets/loader.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "foundation/global_configuration.h"
#include "foundation/original_size_db.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "room/brush_effect.h"
#include "ui/animations.h"
#include "ui/touch/hit_filters.h"
#include "ui/touch/pass_event.h"

using QuilloryUI::BrushEffect;

namespace {

constexpr std::string_view kPictureBundle = "stickercreate";
constexpr float kUnplacedAlpha = 0.5f;
constexpr Vec2 kMiddle{0.5f};

}  // namespace

// Goes by the type of the row's item data. The other roles of the enum are never returned.
RoomItemRefTypeInLevel RoleOf(const cfg::mode2::StickerConfig& row) {
  if (row.ItemType->Is<cfg::mode2::GarbageItem>()) return RoomItemRefTypeInLevel::Trash;
  if (row.ItemType->Is<cfg::mode2::MisplacedItem>()) return RoomItemRefTypeInLevel::Misplaced;
  if (row.ItemType->Is<cfg::mode2::StainItem>()) return RoomItemRefTypeInLevel::Stain;
  return RoomItemRefTypeInLevel::Scene;
}

// Comes before Init, which chooses the picture by the role set here. The sticker id is moved away
// last, after the table lookup has used it.
void RoomItem::PreInit(RoomItemPreinitializeParams params) {
  InitializeRuntimeRoomItemConfig(Quillory::TbStickerMode2().Get(params.StickerId));
  AdoptParts(std::move(params.ChildItemsList));
  SetOrientation(params.RoomItemOrientation);
  SetPositionInRoom(params.PositionInRoom);
  SetIsInCorrectPosition(params.IsInCorrectPosition);
  SetOriginInRoom(params.OriginInRoom);
  _roomItemRefTypeInLevel = params.RoomItemRefTypeInLevel;
  GetNode().SetName(std::move(params.StickerId));
  GetNode().SetActive(true);
}

void RoomItem::Init(RoomItemInitializeParams params) {
  constexpr auto kClick = PointerEventKind::PointerClick;
  _trigger->On(kClick).Register(this, [this, onClick = std::move(params.OnClickEvent)](const PointerEventData& event) {
    // A stain hands the tap on, with its own node as the sender, and does not call the click
    // handler. The role is read at the time of the tap.
    if (_roomItemRefTypeInLevel == RoomItemRefTypeInLevel::Stain) {
      Utility::PassEvent(event, kClick, &GetNode());
    } else if (onClick) {
      onClick(event, *this);
    }
  });
  // The picture has to exist before the handlers below first run. The placed handler skips a null
  // graphic, so an item that starts unplaced would otherwise miss its half transparency.
  InitializeView(params.ResourceLoader);

  SetIsPlaced(params.IsPlaced);
  _roomItemOrigentation.RegisterWithInitValue(this, [this](RoomItemOrientation orientation) {
    GetNode().SetLocalScale({orientation == RoomItemOrientation::Normal ? 1 : -1, 1, 1});
  });
  _isPlaced.RegisterWithInitValue(this, [this](bool isPlaced) {
    if (_selfGraphic) _selfGraphic->SetAlpha(isPlaced ? 1 : kUnplacedAlpha);
  });
}

void RoomItem::InitializeView(Loader& loader) {
  using enum RoomItemRefTypeInLevel;
  // Leaves _selfGraphic null, and leaves MinClickArea as it was.
  if (GetIsVirtualItem() || GetResId().empty()) return;
  Node& node = GetNode();
  // Shared by RawImage and Image. The node first takes the picture's original size and is then
  // scaled down to room units, so the division has to follow the sizing.
  const auto show = [&](auto& image) {
    ImageOriginalSizeEx::SetNativeSizeOriginal(&image, kPictureBundle, AssetName::StickerInCreateAsset(GetResId()));
    node.SetSize(node.Size() / GlobalConfiguration::StickerSizeRatio);
    _selfGraphic = &image;
  };

  // The stain test comes first, so a stain gets a still picture whatever its animation flag says.
  // HasAnimatedArt reads the root's row while the art id is the item's own, so the parts of an
  // animated item each load their own skeleton.
  if (_roomItemRefTypeInLevel == Stain) {
    auto& image = node.AddComponent<RawImage>();
    image.SetTexture(LoadPicture(loader));
    show(image);
    node.AddComponent<BrushEffect>().InitAndEnabled(loader);
  } else if (HasAnimatedArt()) {
    auto& skeleton = node.AddComponent<SkeletonGraphic>();
    skeleton.SetData(loader.Load<SkeletonData>("anim", AssetName::StickerInSceneAnimAsset(GetResId())));
    skeleton.Play("loop", true);
    // Like a picture, it fills its rectangle wherever the pivot is.
    skeleton.FitToBounds();
    skeleton.SetFit(SkeletonGraphic::Fit::Stretch);
    node.SetPivot(kMiddle);
    node.AddComponent<SkeletonMeshRaycaster>();
    _selfGraphic = &skeleton;
  } else {
    auto& image = node.AddComponent<Image>();
    image.SetSprite(LoadPicture(loader));
    show(image);
    // Leaves the clear pixels of a picture to whatever lies beneath, unless the item is marked to
    // take its whole rectangle.
    if (!ContainsTag(IgnoreButtonAlphaRaycastFilterTag)) node.AddComponent<ButtonAlphaRaycastFilter>();
  }
  MinClickArea->GetNode().SetActive(_roomItemRefTypeInLevel == Trash || _roomItemRefTypeInLevel == Misplaced);
}

RoomItemPicture LoadRoomItemPicture(std::string_view resId, Loader& loader) {
  const std::string asset = AssetName::StickerInCreateAsset(resId);
  auto texture = loader.Load<Texture>(kPictureBundle, asset);
  if (!texture) return {};
  // The recorded original size wins over the size of the loaded texture, which is the fallback.
  // With a ratio of 2, an original of 300 by 200 would give 150 by 100. The size is read before
  // the texture is moved into the result.
  const Vec2Int size = OriginalSizeDB::TryGet(kPictureBundle, asset).value_or(texture->Size());
  return {std::move(texture), Vec2(size) / GlobalConfiguration::StickerSizeRatio};
}

std::shared_ptr<Texture> RoomItem::LoadPicture(Loader& loader) const {
  if (GetIsVirtualItem() || GetResId().empty()) return nullptr;
  return LoadRoomItemPicture(GetResId(), loader).texture;
}

// Starts from the root, so a call on any part gives the same list as a call on the root.
std::vector<RoomItem*> RoomItem::GetAllPartOfItem() {
  std::vector<RoomItem*> parts{&Of(&Root())};
  for (RoomBody* part : Root().GetChildRoomItems()) parts.push_back(&Of(part));
  return parts;
}

Vec3Int RoomItem::GetOriginalPositionConfig() const {
  if (GetIsChildItem()) return ConfiguredOffset();
  // Follows the level that is selected now, not the room the item stands in. If the level lists a
  // sticker twice, the first entry counts.
  const auto& entries = Quillory::TbLevelMode2().Get(PlayerDataManager::selectedLevelId()).InitialStickers;
  const auto entry = std::ranges::find(entries, GetStickerIdConfig(), &cfg::mode2::StickerWithPosition::StickerId);
  return entry == entries.end() ? Vec3Int(0) : Extensions::ToEngineVector3Int(entry->Position);
}

BrushEffect* RoomItem::GetBrushEffect() const { return GetNode().GetComponent<BrushEffect>(); }

void RoomItem::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  // The click area and the picture are switched together, since either could still catch a touch.
  MinClickArea->raycastTarget = enabled;
  if (_selfGraphic) _selfGraphic->raycastTarget = enabled;
}

void RoomItem::UpdateInteractableAndBlockRaycasts(bool isUsable) {
  // Works on the canvas group, apart from the raycast flags that SetEnabled sets, so neither call
  // undoes the other.
  _selfCanvasGroup->interactable = _selfCanvasGroup->blocksRaycasts = isUsable;
}

Vec3 RoomItem::GetWorldSpacePositionDiffByPivot() const {
  const Node& node = GetNode();
  // With the pivot at (0.5, 0.5), an item pivot of (0.5, 0) and a size of 100 by 80, the offset is
  // (0, -40). The parent's transform and the node's rotation are then applied, but not the node's
  // own scale.
  const Vec3 offset((GetVirtualItemPivot() - node.Pivot()) * node.Size(), 0);
  return Affine::From(Vec3(0), node.Rotation(), Vec3(1)).Vector(node.Parent()->TransformVector(offset));
}

Tween RoomItem::Squash(Vec3 restingScale, Vec2 factor, float seconds) {
  // Multiplying the resting scale keeps a mirrored item mirrored: (-1, 1, 1) with the factor
  // (1.15, 0.85) becomes (-1.15, 0.85, 1).
  return Tweens::Scale(GetNode(), restingScale * Vec3(factor, 1), seconds).SetEase(Easings::InOutQuad);
}

// Takes 0.18 + 0.18 + 0.14 = 0.5 seconds. The guard also protects the resting scale: a second run
// started halfway would take a squashed scale for the resting one.
void RoomItem::PlayPlaceAnimation(Vec2 worldPivot) {
  if (GetIsDuringAnimation() || !_selfGraphic) return;
  SetIsDuringAnimation(true);
  // Animated art keeps its middle pivot and is squashed about that.
  if (!HasAnimatedArt()) SetPivot2TargetPos(worldPivot);
  const Vec3 scale = GetNode().LocalScale();
  _animation = Sequence(this)
                   .Append(Squash(scale, {1.15f, 0.85f}, 0.18f))
                   .Append(Squash(scale, {0.93f, 1.07f}, 0.18f))
                   .Append(Squash(scale, {1, 1}, 0.14f))
                   .OnComplete([this] {
                     // Puts the pivot back in the middle without moving the picture. Completing
                     // the animation early passes through here as well.
                     SetPivotWithoutRealPosChange(kMiddle);
                     SetIsDuringAnimation(false);
                   });
}

// Runs without a picture too, so that the callback and the destruction still take place. While
// another animation runs the call is dropped, callback included, so end that one first if the item
// has to go.
void RoomItem::PlayRevertAnimation(Vec2 worldPivot, RoomItemCallback callback) {
  if (GetIsDuringAnimation()) return;
  SetIsDuringAnimation(true);
  SetPivot2TargetPos(worldPivot);
  const Vec3 scale = GetNode().LocalScale();
  const Sequence pop =
      Sequence(this).Append(Squash(scale, {1.08f, 0.92f}, 0.2f)).Append(Squash(scale, {0.92f, 1.08f}, 0.1666f));
  // Joined to the second squash, so the picture fades during the last sixth of a second.
  if (_selfGraphic) pop.Join(Tweens::Fade(*_selfGraphic, 0, 0.166f).SetEase(Easings::InOutSine));
  _animation = pop.OnComplete([this, callback = std::move(callback)] {
    // The callback still gets a living item, but must not keep it, as its node is destroyed right
    // after.
    if (callback) callback(*this);
    GetNode().Destroy();
  });
}

void RoomItem::SetPivot2TargetPos(Vec2 worldPoint) {
  const Node& node = GetNode();
  // A node without width or height would lead to a division by zero below.
  if (node.Size().x == 0 || node.Size().y == 0) return;
  const Vec2 local = node.InverseTransformPoint({worldPoint, 0});
  // The local point is measured from the present pivot. In a node of 100 by 80 with its pivot in
  // the middle, a point 40 below gives (0, -40) / (100, 80), and so the new pivot (0.5, 0).
  SetPivotWithoutRealPosChange(node.Pivot() + local / node.Size());
}

void RoomItem::SetPivotWithoutRealPosChange(Vec2 pivot) {
  Node& node = GetNode();
  // Moves the node by as much as the new pivot would shift the picture the other way. From 0.5 to
  // 0 on a height of 80 at scale 1 that is -40. The pivot is set afterwards, because the
  // difference needs the old one.
  node.SetAnchoredPosition(node.AnchoredPosition() + (pivot - node.Pivot()) * node.Size() * Vec2(node.LocalScale()));
  node.SetPivot(pivot);
}

void RoomItem::UpdateHintView(bool inHintMode) {
  // Each part is judged by its own place, and a root without a picture still passes the hint on.
  for (RoomBody* part : GetChildRoomItems()) Of(part).UpdateHintView(inHintMode);
  const bool shouldBlink = inHintMode && GetIsPlaced() && !GetIsInCorrectPosition();
  // Nothing to do when the blinking is already as wanted, so repeated calls do not restart it.
  if (!_selfGraphic || shouldBlink == _warningTween.IsActive()) return;
  if (shouldBlink) {
    _warningTween = Utility::PlayWarningAnim(*_selfGraphic);
  } else {
    _warningTween.Kill();
    // Killing the tween can leave the tint halfway. The alpha is kept, because it shows whether
    // the item is placed.
    _selfGraphic->SetColor({1, 1, 1, _selfGraphic->GetColor().a});
  }
}

void RoomItem::UpdateViewAsIncorrectStatus(bool isCorrect, float rotation, bool withAnimation) {
  constexpr Color kShadowed{0.1451f, 0.1608f, 0.2157f, 0.6f};
  constexpr float kSeconds = 0.3f;

  const Sequence change = Sequence(this).Append(Tweens::Rotate(GetNode(), rotation, kSeconds));
  if (auto* image = dynamic_cast<Image*>(_selfGraphic.Get())) {
    change.Join(Tweens::Tint(*image, isCorrect ? kWhite : kShadowed, kSeconds));
  } else {
    Log::Error("动画逻辑还没写!!");
  }
  // Both ways build the same sequence, and completing it at once jumps to the same end state.
  if (!withAnimation) change.Complete();
}

void RoomItem::SetHasAppearAsBouns(bool hasAppeared) {
  _hasAppearAsBouns = hasAppeared;
  // Before Init there is no picture yet, so just the flag changes, and InitializeView does not
  // look at it.
  if (_selfGraphic) _selfGraphic->SetEnabled(hasAppeared);
}
