#pragma once

#include <array>

#include "config/tables.h"
#include "engine/core/observable.h"
#include "engine/widgets/button.h"
#include "menus/selection/entering.h"
#include "ui/screens.h"

namespace QuilloryUI {

/// The frame around level selection: the chapter's header, the buttons that turn pages and chapters, and photo mode.
/// It keeps the level selection of its mode open beneath itself.
///
/// Attributes: `mode1BotButtonSprite1` to `3` and `mode2BotButtonSprite1` to `3`, the art of the three mode buttons in
/// each mode.
class SelectGameModePanel : public PanelOf<SelectGameModePanelData> {
 public:
  /// A developer's switch that opens the way past a chapter which has to be finished first.
  static bool& AlwaysShowDayDreamNextChapter();

  void SwitchTo(GameMode mode) { selectedGameMode.Set(mode); }
  /// The panel of the present mode; null when it is not open.
  IChapterPagedSubPanel* LevelSelection() const;
  void RefreshChapterHeader();
  void RefreshChapterNavButtons();
  void RefreshChapterNav() { RefreshChapterNavButtons(); }
  /// Clears this panel off the screen, while the level selection plays its own half.
  void PlayTransition2GameAnim(EnterGameType type, bool skipAnim);

  void Configure(const Attributes& attributes) override;

 private:
  void OnInit() override;
  void BindButtons();
  void OnModeChanged(GameMode before, GameMode now);
  void RefreshChapterView();
  void UpdateMode2And3View(const std::string& toggleName);

  /// The selected chapter of that mode; null in the other mode, and for a chapter that the tables lack.
  const cfg::mode1::Chapter* TryGetMode1Conf() const;
  const cfg::mode2::ChapterMode2* TryGetMode2Conf() const;
  void OnClickNextChapter();
  void OnClickPrevChapter();
  void TurnToPage(int chapterId, int pageIndex, int direction);
  void TurnToUnpackChapter(std::optional<int> chapterId, int direction);

  void OnPhotoModeChanged(bool isOn);
  Sequence PlayTransition2PhotoModeAnim();
  Sequence ClearAway(float topButtonsY);
  std::string GetCloudAnimationPrefix() const;
  void PlayClouds(std::string_view animation, bool loop);

  Observable<GameMode> selectedGameMode;
  Tween transition2PhotoModeAnim;
  std::array<Sprite, 3> mode1BotButtonSprites;
  std::array<Sprite, 3> mode2BotButtonSprites;

  Part<Node> TopBtns{this, "TopBtns"};
  Part<Button> Button_Back{this, "Button_Back"};
  Part<Button> Button_SettingButton{this, "Button_SettingButton"};
  Part<Button> btnFennick{this, "btnFennick"};
  Part<Node> imgFennickRedPoint{this, "imgFennickRedPoint"};
  Part<Button> btnCopyRight{this, "btnCopyRight"};
  Part<SkeletonGraphic> BgCloud{this, "BgCloud"};
  Part<SkeletonGraphic> FgCloud{this, "FgCloud"};
  Part<CanvasGroup> ChapterInfoArea{this, "ChapterInfoArea"};
  Part<CanvasGroup> ChapterName{this, "ChapterName"};
  Part<Text> txtChapterTitle{this, "txtChapterTitle"};
  Part<Text> txtChapterName{this, "txtChapterName"};
  Part<Text> txtAuthorName{this, "txtAuthorName"};
  Part<Node> BottomBtns{this, "BottomBtns"};
  Part<Button> btnMode1{this, "btnMode1"};
  Part<Button> btnMode2{this, "btnMode2"};
  Part<Button> btnMode3{this, "btnMode3"};
  Part<Image> imgMode1Bg{this, "imgMode1Bg"};
  Part<Image> imgMode2Bg{this, "imgMode2Bg"};
  Part<Image> imgMode3Bg{this, "imgMode3Bg"};
  Part<Button> Button_NextChapter{this, "Button_NextChapter"};
  Part<Button> Button_PreviousChapter{this, "Button_PreviousChapter"};
  Part<Node> ClickNextChapterGuideFinger{this, "ClickNextChapterGuideFinger"};
  Part<Button> btnPhotoMode{this, "btnPhotoMode"};
  Part<Button> btnExitPhotoMode{this, "btnExitPhotoMode"};
  Part<CanvasGroup> PhotoModeArea{this, "PhotoModeArea"};
};

}  // namespace QuilloryUI
