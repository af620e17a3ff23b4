#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "collage/views/dragging_sticker_solo.h"
#include "engine/core/observable.h"
#include "engine/effects/page_curl.h"
#include "engine/effects/particles.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/widgets/button.h"
#include "ui/multi_source_property_controller.h"

namespace QuilloryUI {
class GameMainPanel;
}

/// The reasons for which an empty slot's silhouette is hidden.
namespace HideReason {
inline constexpr std::string_view kWaitingForDrop = "WaitingForDrop";
inline constexpr std::string_view kHardDifficulty = "HardDifficultyHideStickerInScene";
inline constexpr std::string_view kDragging = "NormalDifficultyDraggingStickerSolo";
inline constexpr std::string_view kPasting = "NormalDifficultyStickerInScenePlayingAnimation";
}  // namespace HideReason

enum class PasteStickerFailReasonType { AnyPostStickerPasted = 0 };

/// Why a slot that was hit refused a sticker.
struct PasteStickerFailReason {
  std::string stickerId;
  PasteStickerFailReasonType failType;
  /// The pasted stickers that lie above the slot.
  std::vector<std::string> failData;
};

/// The place of one sticker in the room: a grey silhouette until the sticker is peeled onto it in a burst of stars.
///
/// It shows whatever the panel decides: selected, flashing red, pulsing as a hint, dropping in with a new section.
///
/// Attributes: the materials `grayMat`, `hintMat` and `warningMat`.
class StickerInScene : public Component {
 public:
  /// Null for an empty list. The first wins a tie.
  static StickerInScene* Nearest(std::span<StickerInScene* const> slots, Vec2 worldPoint);

  void Init(QuilloryUI::GameMainPanel& panel, const cfg::mode1::Sticker& sticker);

  /// Whether it draws a copy that hovers here. With `pasteByGm` these ask only whether the sticker fits.
  bool PositionVaildIfCanPasteInDragging(const DraggingStickerSolo& stickerSolo, bool pasteByGm) const;
  /// Whether a copy that is dropped here is near enough.
  bool ConfigAndPositionVaildIfCanPasteInFinal(const DraggingStickerSolo& stickerSolo, bool pasteByGm) const;
  /// The same, and whether the difficulty allows it.
  bool CanPaste(const DraggingStickerSolo& stickerSolo, std::optional<PasteStickerFailReason>& pasteStickerFailReason,
                bool pasteByGm) const;

  /// `from` is the tray sticker: its own, or a twin. An animated sticker starts `animationStart` seconds into its loop.
  void TriggerPaste(const cfg::mode1::Sticker& from, int order, float animationStart);
  /// Shows a saved paste, without a sound and without telling anybody.
  void TriggerBySaveFile(const cfg::mode1::Sticker& from, int order);
  void Revert();

  /// Its configured place, wherever an animation has it now.
  Vec2 GetVaildWorldPos() const;
  /// Where the tray's outlined picture covers it exactly.
  Vec2 GetSnapTargetWorldPos() const { return Vec2(GetNode().Position()) - SnapOffset(); }
  Vec2 GetSnapTargetWorldPosFromConfig() const { return GetVaildWorldPos() - SnapOffset(); }
  Vec2 GetWorldSpaceRevertBtnPosition() const;
  /// The point nearest its middle at which a finger cannot well miss the pasted sticker. A wreath's middle is a hole.
  Vec2 GetTapWorldPos() const;

  void OnSelected();
  void OnDeselected();
  void OnWarningAsPostSticker();
  void OnWarningComplete();
  void OnHinting();
  void OnHintComplete();
  void SetBlackAndTransparency();

  /// The two ways in which a new section's slots arrive.
  void PrepareFadeOutAnim();
  void PlayFadeOutAnim(float delay);
  void PlayDropAnim(float delay);

  void OnAnimGroupStatusChanged(bool allPasted);
  float GetAnimProgressSeconds() const;

  void Configure(const Attributes& attributes) override;
  void Update() override;

  const cfg::mode1::Sticker* stickerConf = nullptr;
  /// The tray sticker that was pasted here.
  const cfg::mode1::Sticker* fromStickerConf = nullptr;
  /// Its section, counted from 1, and its place in that section, from 0.
  int SectionIndex = 0;
  int StickerOrder = 0;
  int pasteOrder = -1;
  /// It is pasted.
  Observable<bool> isTriggered;
  /// It flashes red.
  Observable<bool> isWarning;
  bool disableClick = false;
  MultiSourcePropertyController IgnoreSelected;
  /// The reasons that hide it while it is empty.
  MultiSourcePropertyController ActiveSelf{[this](bool isCleared) { UpdateActiveSelf(isCleared); }};
  Part<Image> imgSelectedPreview{this, "imgSelectedPreview"};

 private:
  void InitStickerInSceneView();
  bool ShowSkeleton();
  bool Fits(const DraggingStickerSolo& stickerSolo) const;
  Vec2 ConfiguredPosition() const;
  Vec2 SnapOffset() const;
  void UpdateActiveSelf(bool isCleared) { GetNode().SetActive(isCleared || isTriggered.Value()); }
  void RefreshViewAsNotTriggered();
  void RefreshViewAsTriggered(float animationStart);
  void StopWarningAnim();

  void InitPeel();
  void OnLaidDown();
  void EndPasteSequence();
  void PlayStarAnim();
  const cfg::mode1::Sticker* BonusSticker() const;
  void BounsStickerAppear(const cfg::mode1::Sticker& bonus);

  Part<Button> btnSelf{this};
  Part<Image> imgColorHint{this, "imgColorHint"};
  Part<PageCurl> stickerPasteEffect{this, "stickerPasteEffect"};
  Part<Node> bounsSticker{this, "bounsSticker"};
  Part<SkeletonGraphic> bounsStickerAppearAnim{this, "bounsStickerAppearAnim"};
  Part<Particles> PasteAnimS{this, "PasteAnimS"};
  Part<Particles> PasteAnimM{this, "PasteAnimM"};
  Part<Particles> PasteAnimL{this, "PasteAnimL"};
  std::shared_ptr<Material> grayMat;
  std::shared_ptr<Material> hintMat;
  std::shared_ptr<Material> warningMat;

  QuilloryUI::GameMainPanel* gameMainPanel = nullptr;
  Graphic* graphic_ = nullptr;
  SkeletonGraphic* skeleton_ = nullptr;  // the same as `graphic_` for an animated sticker
  bool isPlayingPasteAnim = false;
  bool isDuringDropAnimation = false;
  Tween pasteSequence_;
  Tween warningAnimSequence;
  Tween hintingAnimSequence;
};

struct StickerInSceneInfoWithOrder {
  int PasteOrder = 0;
  Handle<::StickerInScene> StickerInScene;
};
