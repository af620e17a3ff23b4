/*
 * Shows one page of a collage chapter and remembers the chapter in the save. Opening selects a
 * starting chapter, registers the observer that saves a changed choice, hands the section its
 * templates and then draws through RefreshChapter with direction 0, which means no slide. That
 * method fits the page index to the chapter, swaps the scenery and refills the section.
 */
#include "menus/selection/select_level_panel.h"

#include <fmt/core.h>

#include "config/catalogue.h"
#include "config/vectors.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/entrance_music.h"
#include "menus/selection/select_game_mode_panel.h"
#include "ui/art.h"
#include "ui/dialogs/behaviour_mask_panel.h"

namespace QuilloryUI {
namespace {

using namespace PlayerDataManager;

int InitialChapterId() {
  const int saved = playerGameData().lastSelectedDayDreamChapterId;
  // A saved chapter counts only while the tables still have it. Otherwise the first collage row of
  // the list opens.
  if (Quillory::TbChapter().GetOrDefault(saved)) return saved;
  for (const cfg::ChapterListItem& row : Quillory::TbChapterList().DataList()) {
    if (row.Mode1ChapterId) return *row.Mode1ChapterId;
  }
  throw std::runtime_error("the chapter list has no collage chapter");
}

}  // namespace

void SelectLevelPanel::OnInit() {
  SelectedDayDreamChapterId().Set(InitialChapterId());
  SelectedDayDreamChapterId().RegisterWithInitValue(this, [](int chapterId) {
    // The exchange writes the new id and yields the old one, so choosing the same chapter again
    // costs no save.
    if (std::exchange(playerGameData().lastSelectedDayDreamChapterId, chapterId) != chapterId) Save();
  });
  Chapter->Init(_loader, *_entranceTemplate, *Levels, *_cloudTemplate, BgCloud->GetNode());
  RefreshChapter(SelectedDayDreamChapterId().Value(), 0);

  // The flag is good for one opening: it is cleared and saved here, and that opening leaves the
  // entrance music alone.
  if (std::exchange(playerGameData().need2ShowNewMode2LevelUnlockedPanel, false)) {
    Save();
  } else {
    KeepEntranceMusicPlaying();
  }
}

void SelectLevelPanel::RefreshChapter(int chapterId, int animationDir) {
  const cfg::mode1::Chapter& chapter = Quillory::TbChapter().Get(chapterId);
  Observable<int>& pageIndex = SelectedDayDreamPageIndex();
  // A chapter with 3 pages turns a remembered index of 5 into 2. It needs at least one page, since
  // std::clamp requires an upper bound no lower than 0.
  pageIndex.Set(std::clamp(pageIndex.Value(), 0, Extensions::GetPageCount(chapter) - 1));

  // Copied before the scenery and the section change, or the page sliding away would already show
  // the new chapter.
  Node* oldPage = animationDir != 0 ? &LeaveCopyOfPage() : nullptr;
  ShowScenery(chapter.ChapterDisplayConfig);
  if (oldPage) Chapter->SlideIn(*oldPage, BgCloud->GetNode().Size().x * animationDir);
  Chapter->Refresh(chapterId, pageIndex.Value());
  if (auto* modeSelection = Panels::Get<SelectGameModePanel>()) modeSelection->RefreshChapterNavButtons();
}

Node& SelectLevelPanel::LeaveCopyOfPage() {
  Chapter->TryDeselect();  // which also puts the scissors at rest
  return Chapter->LeaveCopy();
}

void SelectLevelPanel::ShowScenery(const cfg::mode1::ChapterDisplayConfig& display) {
  ShowAtRecordedSize(*BgCloud, _loader, "mode1selectlevelbgcloud",
                     fmt::format("mode1_cloud_type{}_bg", display.BottomCloudType));
  imgTaizi->SetActive(display.StagePosition.has_value());
  imgTaizi->SetLocalPosition(VectorOrZero(display.StagePosition));
}

void SelectLevelPanel::PlayTransition2GameAnim(EnterGameType enterLevelType, bool skipAnim) {
  Chapter->FallAway(skipAnim, [this, enterLevelType] {
    Loading->Play(PreloadOf(enterLevelType), [this, enterLevelType] {
      Panels::Close<SelectGameModePanel>();
      CloseSelf();
      // A level takes the mask down itself, when its play starts.
      if (enterLevelType == EnterGameType::ClockMode) Panels::Close<BehaviourMaskPanel>();
    });
  });
}

}  // namespace QuilloryUI
