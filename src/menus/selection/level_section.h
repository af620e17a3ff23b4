#pragma once

#include <span>

#include "menus/selection/chapter_page.h"
#include "menus/selection/level_entrance_prefab.h"

namespace QuilloryUI {

/// A cloud among the entrances of a page.
struct FgCloudPrefab : Component {
  Part<Image> Img{this};
};

/// One page of a collage chapter: its entrances, and the clouds between them. Both are pooled.
///
/// In a regular chapter a touch enters a level. In a chapter of level groups it selects the entrance first.
class LevelSection : public ChapterPage {
 public:
  /// The page can be dragged as far as `dragWidthReference` is wider than the screen.
  void Init(Loader& loader, LevelEntrancePrefab& entrancePrefab, Node& entrancesRoot, FgCloudPrefab& fgCloudTemplate,
            Node& dragWidthReference);
  void Refresh(int chapterId, int pageIndex);
  void TryDeselect();

 private:
  float MaxDeltaX() const override;
  void RefreshTitle(const cfg::mode1::Chapter& chapter);
  /// Returns how many there are.
  int RefreshEntrances(const cfg::mode1::Chapter& chapter, int pageIndex);
  void RefreshClouds(std::span<const cfg::mode1::ChapterTopCloudWithPosition> clouds, int entranceCount);
  void OnAnyLevelEntranceClick(LevelEntrancePrefab& levelEntrance);

  Handle<Loader> loader_;
  Handle<LevelEntrancePrefab> levelEntrancePrefab;
  Handle<Node> levelsRoot;
  Handle<FgCloudPrefab> fgCloudPrefab;
  Handle<Node> dragWidthRef;
  std::vector<LevelEntrancePrefab*> levels;
  std::vector<FgCloudPrefab*> fgClouds;
  int chapterId_ = -1;
  LevelEntrancePrefab* selectedLevelEntrance = nullptr;
  /// Where the selected entrance lay among its siblings before it came to the front.
  int selectedSiblingIndex_ = 0;

  Part<Node> Title{this, "Title"};
  Part<Node> normaltitleImage{this, "imgNormalTitleBg"};
  Part<Node> irrtitleImage{this, "imgIrrTitleBg"};
  Part<Text> chapterOrderText{this, "txtChapterOrder"};
  Part<Text> chapterNameText{this, "txtChapterName"};
  Part<Text> sectionProgressText{this, "txtProgress"};
};

}  // namespace QuilloryUI
