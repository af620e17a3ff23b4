#pragma once

#include "engine/panels/panel.h"
#include "menus/selection/chapter_page.h"
#include "menus/selection/entering.h"
#include "menus/selection/level_entrance_mode2.h"

namespace QuilloryUI {

/// The page of a chapter of rooms. Its entrances are those of its layout, in order.
class LevelSectionMode2 : public ChapterPage {
 public:
  void Init(Loader& loader);
  /// A chapter that the tables lack is shown as coming soon.
  void Refresh(int chapterId);
  float Width() const { return cloudImage->Size().x; }

 private:
  float MaxDeltaX() const override;

  Part<Node> cloudImage{this, "Image_Cloud"};
  std::vector<LevelEntranceMode2*> levels;
};

struct SelectLevelMode2PanelData {
  /// The chapter to show first; 0 for no wish.
  int chapterId = 0;
};

/// The level selection of the unpacking mode: one chapter of rooms in the day sky.
class SelectLevelMode2Panel : public PanelOf<SelectLevelMode2PanelData>, public IChapterPagedSubPanel {
 public:
  /// The first that is listed of the requested chapter, the selected one and all others; -1 when none is.
  static int ResolveInitialChapterId(int requested);

  void RefreshChapter(int chapterId, int animationDir) override;
  void PlayTransition2GameAnim(EnterGameType type, bool skipAnim) override;

 private:
  void OnInit() override;
  void OnClose() override { _loader.Recycle(); }

  Loader _loader;
  Part<LoadingTransition> Loading{this, "Loading"};
  Part<LevelSectionMode2> Chapter{this, "Chapter"};
};

}  // namespace QuilloryUI
