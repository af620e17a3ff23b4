/*
 * Shows one chapter of unpacking rooms at a time and turns between chapters. Opening settles the
 * chapter, stores it as the selected one and binds the entrances to the loader before refreshing,
 * since a refresh walks the list that the binding fills. Entering a game runs in nested steps: the
 * page falls away, then the loading transition plays, and its callback closes the panels and the
 * mask.
 */
#include "menus/selection/select_level_mode2_panel.h"

#include <algorithm>

#include "engine/scene/screen.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/entrance_music.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/screens.h"

namespace QuilloryUI {

void LevelSectionMode2::Init(Loader& loader) {
  levels = GetNode().GetComponentsInChildren<LevelEntranceMode2>(true);
  for (size_t i = 0; i < levels.size(); ++i) levels[i]->Init(i, loader);
}

void LevelSectionMode2::Refresh(int chapterId) {
  ShowComingSoon(!Quillory::TbChapterMode2().GetOrDefault(chapterId));
  for (LevelEntranceMode2* entrance : levels) entrance->Refresh(chapterId);
}

float LevelSectionMode2::MaxDeltaX() const { return std::abs(Width() - Screen::Size().x) / 2; }

int SelectLevelMode2Panel::ResolveInitialChapterId(int requested) {
  std::vector<int> listed;
  for (const cfg::ChapterListItem& row : Quillory::TbChapterList().DataList()) {
    if (row.Mode2ChapterId) listed.push_back(*row.Mode2ChapterId);
  }
  // With 3, 5 and 7 listed, a request of 0 and a selection of 5 give 5, while a selection of 9
  // falls through to 3.
  for (const int wish : {requested, PlayerDataManager::SelectedUnpackChapterId().Value()}) {
    if (std::ranges::count(listed, wish) > 0) return wish;
  }
  return listed.empty() ? -1 : listed.front();
}

void SelectLevelMode2Panel::OnInit() {
  const int chapterId = ResolveInitialChapterId(data.chapterId);
  PlayerDataManager::SelectedUnpackChapterId().Set(chapterId);
  Chapter->Init(_loader);
  RefreshChapter(chapterId, 0);
  Audio::PlayMusic(kEntranceMusic);
}

void SelectLevelMode2Panel::RefreshChapter(int chapterId, int animationDir) {
  // The copy must be taken while the page still shows the old chapter, so before the refresh.
  if (animationDir != 0) Chapter->SlideIn(Chapter->LeaveCopy(), Chapter->Width() * animationDir);
  Chapter->Refresh(chapterId);
}

void SelectLevelMode2Panel::PlayTransition2GameAnim(EnterGameType type, bool skipAnim) {
  Chapter->FallAway(skipAnim, [this, type] {
    Loading->Play(PreloadOf(type), [this] {
      Panels::Close(Screens::SelectGameMode);
      CloseSelf();
      Panels::Close<BehaviourMaskPanel>();
    });
  });
}

}  // namespace QuilloryUI
