#pragma once

#include "engine/panels/panel.h"
#include "menus/selection/entering.h"
#include "menus/selection/level_section.h"

namespace QuilloryUI {

struct SelectLevelPanelData {};

/// The level selection of the collage mode: one page of one chapter in the night sky. It opens on the chapter that the
/// player last looked at.
class SelectLevelPanel : public PanelOf<SelectLevelPanelData>, public IChapterPagedSubPanel {
 public:
  /// Shows the selected page of the chapter. Throws for a chapter that the tables lack.
  void RefreshChapter(int chapterId, int animationDir) override;
  void PlayTransition2GameAnim(EnterGameType enterLevelType, bool skipAnim) override;

 private:
  void OnInit() override;
  void OnClose() override { _loader.Recycle(); }
  Node& LeaveCopyOfPage();
  void ShowScenery(const cfg::mode1::ChapterDisplayConfig& display);

  Loader _loader;
  Part<LoadingTransition> Loading{this, "Loading"};
  Part<LevelSection> Chapter{this, "Chapter"};
  Part<Image> BgCloud{this, "BgCloud"};
  Part<Node> imgTaizi{this, "imgTaizi"};
  Part<Node> Levels{this, "Levels"};
  Part<LevelEntrancePrefab> _entranceTemplate{this, "LevelEntrancePrefab"};
  Part<FgCloudPrefab> _cloudTemplate{this, "FgCloudPrefab"};
};

}  // namespace QuilloryUI
