#pragma once

#include "collage/parts/level_part.h"
#include "collage/views/day_dream_mode_dialog_controller.h"
#include "engine/canvas/image.h"

/// The celebration of a won level, in the form that its chapter has, up to the button that leaves it.
class Finale : public LevelPart {
 public:
  using LevelPart::LevelPart;
  void Init();

  void Play(bool isFirstCompletion);
  bool HasBegun() const { return hasBegun_; }
  /// The room settles on a stage among the clouds.
  void PlayGameOverAnimation();
  /// The picture is hung in the middle of the screen.
  void PlayGameOverAnimationInFrameMode();
  /// The level flies into its place among the covers of its group.
  Task<> PlayGameOverAnimationInIrregularMode(bool isFirstCompletion);

 private:
  /// Where the level lands in its group's collage.
  struct Landing {
    Vec2 position;
    float scale;
    Node* ownCover;
  };

  void LockStickerUIOnGameOver();
  void ShowCaiDaiAnim();
  Tween FadeTrayOut();
  void LightUpThenTalk(const Sequence& sequence);
  Landing BuildCollage(const cfg::mode1::LevelGroupWithPos& entry);
  void FlyIntoCollage(const Landing& landing, Button& leaveButton);
  void FillInTitle();
  void GoToNextDream();

  Part<Node> StickerSoloItems{layout, "StickerSoloItems"};
  Part<Node> RoomItemRoot{layout, "RoomItemRoot"};
  Part<Particles> caidai{layout, "caidai"};
  Part<Node> GameOverCaidaiPos{layout, "GameOverCaidaiPos"};
  Part<Image> ImgTaizi{layout, "ImgTaizi"};
  Part<Image> WorkingSpaceDeco1{layout, "WorkingSpaceDeco1"};
  Part<Image> WorkingSpaceDeco2{layout, "WorkingSpaceDeco2"};
  Part<Image> WorkingSpaceDeco3{layout, "WorkingSpaceDeco3"};
  Part<Node> IrregularModePreviewRoot{layout, "IrregularModePreviewRoot"};
  Part<Image> IrregularModePreviewItem{layout, "IrregularModePreviewItem"};
  Part<Node> Title{layout, "Title"};
  Part<Text> txtChapterOrder{layout, "txtChapterOrder"};
  Part<Text> txtChapterName{layout, "txtChapterName"};
  Part<Text> txtChapterProgress{layout, "txtChapterProgress"};
  Part<Button> Button_GameOver{layout, "Button_GameOver"};
  Part<Button> btnNextDream{layout, "btnNextDream"};
  Part<Button> btnStageComplete{layout, "btnStageComplete"};
  Part<DayDreamModeDialogController> dialogue_{layout, "DayDreamModeDialogController"};
  bool hasBegun_ = false;
};
