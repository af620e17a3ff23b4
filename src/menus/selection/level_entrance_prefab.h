#pragma once

#include "config/collage_records.h"
#include "engine/widgets/button.h"
#include "menus/selection/entering.h"

namespace QuilloryUI {

/// One level on a collage chapter's page. It shows a pale cover until the level is completed and the living scene
/// afterwards; an empty slot shows a house that is still being built.
///
/// Attributes: `grayTxtMat` and `yellowTxtMat`, the colours around the name of a grouped level, unselected and
/// selected.
class LevelEntrancePrefab : public Component {
 public:
  using ClickHandler = std::function<void(LevelEntrancePrefab&)>;
  static constexpr int kEmptySlot = -1;

  /// The index picks the default place and the house.
  void Init(int index, Loader& loader);
  void Refresh(int chapterId, int levelId, std::optional<Vec2> posOverride, ClickHandler clickEvent);
  int LevelId() const { return levelId_; }

  /// For the levels of a group.
  void OnSelected();
  void OnDeselected();
  /// Records the entry and leaves for the level, or for the clock when a regular level is completed.
  void OnEnterGame();

  void Configure(const Attributes& attributes) override;

 private:
  void UpdateLevelState();
  void HandleInvalidLevel(const cfg::mode1::Chapter& chapter);
  void HandleNormalLevelDisplay(const cfg::mode1::Level& levelConf);
  void RefreshIrrAnim(const cfg::mode1::Level& levelConf);
  void RefresnNormalAnim(const cfg::mode1::Level& levelConf);
  void HideSelectedEffectArea();
  void PulseGlow();
  void EnterGame(EnterGameType enterLevelType);
  bool IsCompleted() const;
  Vec2 SlotPosition() const;

  int Index = 0;
  int levelId_ = kEmptySlot;
  int chapterId_ = -1;
  std::optional<Vec2> posOverride_;
  Handle<Loader> loader_;
  Tween scaleSequence;
  Tween playingAnim;
  Color grayTxtMat = kWhite;
  Color yellowTxtMat = kWhite;

  Part<Button> RootButton{this};
  Part<Image> imgBg{this, "imgBg"};
  Part<Node> txtHouseNotice{this, "txtHouseNotice"};
  Part<Node> AnimRoot{this, "AnimRoot"};
  Part<Image> imgOutline{this, "imgOutline"};
  Part<Image> imgSelectedBg{this, "imgSelectedBg"};
  Part<Image> imgGlow{this, "imgGlow"};
  Part<Image> levelTxtBg{this, "levelTxtBg"};
  Part<Text> txtLevelName{this, "txtLevelName"};
  Part<SkeletonGraphic> JiandaoSkel{this, "jiandaoAnim"};
  Part<Button> btnEnter{this, "btnEnter"};
  Part<Node> imgNormalTxtBg{this, "imgNormalTxtBg"};
  Part<Text> txtNormalLevelName{this, "txtNormalLevelName"};
};

}  // namespace QuilloryUI
