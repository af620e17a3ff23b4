/*
 * Runs the frame around level selection by reacting to observable values. A change of
 * selectedGameMode swaps the level selection panel beneath, while the selected chapter and page
 * live in PlayerDataManager and refresh the header and the navigation buttons when they change.
 * The navigation buttons write those values through TurnToPage or TurnToUnpackChapter, which then
 * pass the chapter and the direction on to the open selection. Photo mode and the way into a level
 * share ClearAway, which moves the header and the buttons off and plays the clouds out.
 */
#include "menus/selection/select_game_mode_panel.h"

#include <fmt/core.h>

#include "config/catalogue.h"
#include "engine/core/run_state.h"
#include "engine/scene/attributes.h"
#include "engine/tween/tweens.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/popups/information_panels.h"
#include "menus/selection/select_level_mode2_panel.h"
#include "menus/selection/select_level_panel.h"
#include "menus/selection/special_chapters.h"

namespace QuilloryUI {
namespace {

using namespace PlayerDataManager;

constexpr int kForward = 1;
constexpr int kBackward = -1;
constexpr float kButtonMoveSeconds = 0.33f;

struct DeveloperSwitches {
  bool alwaysShowNextChapter = false;
};

void SetFace(Button& button, const Sprite& sprite) { FindPart<Image>(button.GetNode()).SetSprite(sprite); }

}  // namespace

// Hands out a reference to a plain bool, so writing to it refreshes nothing.
// RefreshChapterNavButtons has to run afterwards for the button to follow.
bool& SelectGameModePanel::AlwaysShowDayDreamNextChapter() {
  return RunState<DeveloperSwitches>().alwaysShowNextChapter;
}

void SelectGameModePanel::Configure(const Attributes& attributes) {
  for (size_t i = 0; i < mode1BotButtonSprites.size(); ++i) {
    // Attribute names count from 1, the arrays from 0.
    attributes.Read(fmt::format("mode1BotButtonSprite{}", i + 1), mode1BotButtonSprites[i]);
    attributes.Read(fmt::format("mode2BotButtonSprite{}", i + 1), mode2BotButtonSprites[i]);
  }
}

void SelectGameModePanel::OnInit() {
  BindButtons();
  // The stored mode is put in silently and then delivered once by the registration below. That
  // first OnModeChanged opens the selection and fills the header, which is why the chapter and
  // page observers further down need no initial call.
  selectedGameMode.SetWithoutNotify(data.SelectedGameMode);
  selectedGameMode.RegisterWithInitValue(this, [this](GameMode before, GameMode now) { OnModeChanged(before, now); });
  playerGameData().featureToggleData.RegisterOnCacheUpdateEvent(
      this, [this](const std::string& toggleName) { UpdateMode2And3View(toggleName); });
  IsDuringPhotoMode().RegisterWithInitValue(this, [this](bool isOn) { OnPhotoModeChanged(isOn); });
  SelectedDayDreamChapterId().Register(this, [this](int) { RefreshChapterView(); });
  SelectedDayDreamPageIndex().Register(this, [this](int) { RefreshChapterNavButtons(); });
  SelectedUnpackChapterId().Register(this, [this](int) { RefreshChapterView(); });

  // The other modes are not offered from here.
  BottomBtns->SetActive(false);
  // Has to follow the registration of the mode, whose first OnModeChanged switches on the
  // highlight of the present mode.
  for (Image* highlight : {imgMode1Bg.Get(), imgMode2Bg.Get(), imgMode3Bg.Get()}) highlight->GetNode().SetActive(false);
}

void SelectGameModePanel::BindButtons() {
  Button_Back->onClick.Register(this, [] {
    // Closing comes first, or the login screen would be closed along with the rest.
    Panels::CloseAll();
    Panels::Open(Screens::LogIn, UILayer::Common);
  });
  Button_SettingButton->onClick.Register(this, [] { Panels::Open(Screens::Setting, UILayer::PopUp); });
  imgFennickRedPoint->SetActive(!playerGameData().ClickFennickAD);
  btnFennick->onClick.Register(this, [this] {
    Panels::Open<FennickPanel>(UILayer::PopUp);
    imgFennickRedPoint->SetActive(false);
    // The exchange returns the old flag, so the game is saved on the first click only.
    if (!std::exchange(playerGameData().ClickFennickAD, true)) Save();
  });
  btnCopyRight->onClick.Register(this, [] { Panels::Open<CopyrightPanel>(UILayer::PopUp); });
  btnMode1->onClick.Register(this, [this] { SwitchTo(GameMode::Level); });
  btnMode2->onClick.Register(this, [this] { SwitchTo(GameMode::Unpack); });
  btnMode3->onClick.Register(this, [] { Panels::Open<CommingSoonPanel>(UILayer::PopUp, {.TypeId = 3}); });
  btnPhotoMode->onClick.Register(this, [] { IsDuringPhotoMode().Set(true); });
  btnExitPhotoMode->onClick.Register(this, [] { IsDuringPhotoMode().Set(false); });
  Button_NextChapter->onClick.Register(this, [this] { OnClickNextChapter(); });
  Button_PreviousChapter->onClick.Register(this, [this] { OnClickPrevChapter(); });
}

// Modes

IChapterPagedSubPanel* SelectGameModePanel::LevelSelection() const {
  // Any mode other than Unpack is answered with the panel of the Level mode.
  if (selectedGameMode.Value() == GameMode::Unpack) return Panels::Get<SelectLevelMode2Panel>();
  return Panels::Get<SelectLevelPanel>();
}

// Closes the selection of the old mode before opening that of the new one. The present mode shows
// a highlight image in place of its button, so its sprite goes to that image and the other two
// sprites go to buttons: in Unpack, sprite 1 lands on imgMode2Bg.
void SelectGameModePanel::OnModeChanged(GameMode before, GameMode now) {
  if (before == GameMode::Unpack) Panels::Close<SelectLevelMode2Panel>();
  if (before == GameMode::Level) Panels::Close<SelectLevelPanel>();
  if (now == GameMode::Unpack) {
    Panels::Open<SelectLevelMode2Panel>(UILayer::Background);
    SetFace(*btnMode1, mode2BotButtonSprites[0]);
    imgMode2Bg->SetSprite(mode2BotButtonSprites[1]);
    SetFace(*btnMode3, mode2BotButtonSprites[2]);
  } else if (now == GameMode::Level) {
    Panels::Open<SelectLevelPanel>(UILayer::Background);
    imgMode1Bg->SetSprite(mode1BotButtonSprites[0]);
    SetFace(*btnMode2, mode1BotButtonSprites[1]);
    SetFace(*btnMode3, mode1BotButtonSprites[2]);
  }

  btnMode1->GetNode().SetActive(now != GameMode::Level);
  btnMode2->GetNode().SetActive(now != GameMode::Unpack);
  imgMode1Bg->GetNode().SetActive(now == GameMode::Level);
  imgMode2Bg->GetNode().SetActive(now == GameMode::Unpack);
  UpdateMode2And3View(FeatureToggleData::kShouldShowUpcoming);
  PlayClouds("loop", true);
  RefreshChapterView();
}

// Called for every toggle that changes, hence the filter by name. With the toggle on, the third
// mode shows either its button or, when it is the present mode, its highlight; with the toggle off
// it shows neither.
void SelectGameModePanel::UpdateMode2And3View(const std::string& toggleName) {
  if (toggleName != FeatureToggleData::kShouldShowUpcoming) return;
  const bool upcoming = playerGameData().featureToggleData.ShouldShowUpcoming();
  const bool isCurrent = selectedGameMode.Value() == GameMode::Custom;
  btnMode3->GetNode().SetActive(upcoming && !isCurrent);
  imgMode3Bg->GetNode().SetActive(upcoming && isCurrent);
}

// Chapters

const cfg::mode1::Chapter* SelectGameModePanel::TryGetMode1Conf() const {
  if (selectedGameMode.Value() != GameMode::Level) return nullptr;
  return Quillory::TbChapter().GetOrDefault(SelectedDayDreamChapterId().Value());
}

const cfg::mode2::ChapterMode2* SelectGameModePanel::TryGetMode2Conf() const {
  if (selectedGameMode.Value() != GameMode::Unpack) return nullptr;
  return Quillory::TbChapterMode2().GetOrDefault(SelectedUnpackChapterId().Value());
}

void SelectGameModePanel::RefreshChapterView() {
  const auto* chapter = TryGetMode1Conf();
  // Photo mode is offered only in irregular chapters of the Level mode. In Unpack the lookup
  // returns null, which hides the button.
  btnPhotoMode->GetNode().SetActive(chapter && Extensions::IsIrregular(*chapter));
  btnFennick->GetNode().SetActive(false);
  btnCopyRight->GetNode().SetActive(false);
  RefreshChapterHeader();
  RefreshChapterNavButtons();
}

void SelectGameModePanel::RefreshChapterHeader() {
  // A generic lambda, because the chapter records of the two modes are different types. At most
  // one lookup below succeeds, as each asks for its own mode; when neither does, the former texts
  // stay.
  const auto show = [this](const auto& chapter) {
    txtChapterTitle->SetText(fmt::format("第{}个梦", Extensions::GetChapterNumber(chapter, Quillory::Tables())));
    txtChapterName->SetText(cfg::TextOf(chapter.ChapterName_Ref));
    txtAuthorName->SetText("艺术家：" + chapter.AuthorName);
  };
  if (const auto* chapter = TryGetMode2Conf()) show(*chapter);
  if (const auto* chapter = TryGetMode1Conf()) {
    show(*chapter);
    if (chapter->ChapterId == kUpcomingChapterId) txtAuthorName->SetText("预计 7 月 1 日更新");
  }
}

// Works out both arrows and the guide finger from the chapter, the page and the save. With three
// pages, pages 0 and 1 always offer a next step, while page 2 needs a following chapter.
void SelectGameModePanel::RefreshChapterNavButtons() {
  const cfg::Tables& tables = Quillory::Tables();
  bool hasNext = false;
  bool hasPrevious = false;
  bool pointsAtNext = false;
  if (const auto* chapter = TryGetMode1Conf()) {
    const int page = SelectedDayDreamPageIndex().Value();
    const bool isLastPage = page + 1 >= Extensions::GetPageCount(*chapter);
    // The gate blocks only the step out of the chapter, so its own pages can still be turned. The
    // developer's switch brings the button back but not the finger.
    const bool isHeldBack =
        chapter->ChapterId == kGatedChapterId && !playerGameData().CompletedChapter(kGatedChapterId, GameMode::Level);
    hasNext = !isLastPage ||
              ((!isHeldBack || AlwaysShowDayDreamNextChapter()) && Extensions::TryGetNextChapterId(*chapter, tables));
    hasPrevious = page > 0 || Extensions::TryGetPrevChapterId(*chapter, tables);
    pointsAtNext = isLastPage && !isHeldBack && !playerGameData().completeClickDayDreamNextChapterGuide;
  } else if (const auto* unpackChapter = TryGetMode2Conf()) {
    hasNext = Extensions::TryGetNextChapterId(*unpackChapter, tables).has_value();
    hasPrevious = Extensions::TryGetPrevChapterId(*unpackChapter, tables).has_value();
  }
  Button_NextChapter->GetNode().SetActive(hasNext);
  Button_PreviousChapter->GetNode().SetActive(hasPrevious);
  ClickNextChapterGuideFinger->SetActive(pointsAtNext);
}

// Pages come before chapters: in a chapter of two pages, page 0 leads to page 1, and page 1 to
// page 0 of the next chapter. The guide counts as done only when the player presses on from the
// last page.
void SelectGameModePanel::OnClickNextChapter() {
  const cfg::Tables& tables = Quillory::Tables();
  if (const auto* chapter = TryGetMode2Conf())
    return TurnToUnpackChapter(Extensions::TryGetNextChapterId(*chapter, tables), kForward);
  const auto* chapter = TryGetMode1Conf();
  if (!chapter) return;

  const int nextPage = SelectedDayDreamPageIndex().Value() + 1;
  if (nextPage < Extensions::GetPageCount(*chapter)) return TurnToPage(chapter->ChapterId, nextPage, kForward);
  if (!std::exchange(playerGameData().completeClickDayDreamNextChapterGuide, true)) Save();
  // Hidden by hand, because without a next chapter no value changes and no observer would refresh
  // it.
  ClickNextChapterGuideFinger->SetActive(false);
  if (const auto next = Extensions::TryGetNextChapterId(*chapter, tables)) TurnToPage(*next, 0, kForward);
}

void SelectGameModePanel::OnClickPrevChapter() {
  const cfg::Tables& tables = Quillory::Tables();
  if (const auto* chapter = TryGetMode2Conf())
    return TurnToUnpackChapter(Extensions::TryGetPrevChapterId(*chapter, tables), kBackward);
  const auto* chapter = TryGetMode1Conf();
  if (!chapter) return;

  if (const int page = SelectedDayDreamPageIndex().Value(); page > 0) {
    TurnToPage(chapter->ChapterId, page - 1, kBackward);
  } else if (const auto previous = Extensions::TryGetPrevChapterId(*chapter, tables)) {
    // Going back enters the previous chapter at its end, so one with three pages opens at index 2.
    // Without a record of it the page is 0.
    const auto* previousChapter = Quillory::TbChapter().GetOrDefault(*previous);
    TurnToPage(*previous, previousChapter ? Extensions::GetPageCount(*previousChapter) - 1 : 0, kBackward);
  }
}

void SelectGameModePanel::TurnToPage(int chapterId, int pageIndex, int direction) {
  SelectedDayDreamPageIndex().Set(pageIndex);  // first, so that those who follow the chapter see its page
  SelectedDayDreamChapterId().Set(chapterId);
  // The selection is told directly because the observed values carry no direction. It may be null
  // when its panel is not open.
  if (auto* selection = LevelSelection()) selection->RefreshChapter(chapterId, direction);
}

void SelectGameModePanel::TurnToUnpackChapter(std::optional<int> chapterId, int direction) {
  // Empty at either end of the chapters, where nothing is to be turned.
  if (!chapterId) return;
  SelectedUnpackChapterId().Set(*chapterId);
  if (auto* selection = LevelSelection()) selection->RefreshChapter(*chapterId, direction);
}

// Transitions

void SelectGameModePanel::PlayTransition2GameAnim(EnterGameType, bool skipAnim) {
  constexpr float kTopButtonsY = 1200;
  const Sequence sequence = ClearAway(kTopButtonsY);
  if (!skipAnim) return;
  // Completing the sequence does not move the clouds, which are skeleton animations outside it.
  // They are advanced by the full length of the "out" animation that ClearAway has just started.
  sequence.Complete();
  for (SkeletonGraphic* cloud : {BgCloud.Get(), FgCloud.Get()}) cloud->Advance(cloud->Current()->animation->duration);
}

// Also runs once at start with the present value; when that is off there is no sequence yet and
// nothing to undo. Leaving photo mode jumps back to the start of the sequence instead of playing
// it in reverse.
void SelectGameModePanel::OnPhotoModeChanged(bool isOn) {
  if (isOn) {
    transition2PhotoModeAnim = PlayTransition2PhotoModeAnim();
  } else if (transition2PhotoModeAnim) {
    std::exchange(transition2PhotoModeAnim, {}).Rewind();
    // Rewinding does not cover these two: the button was switched on by a callback, and the clouds
    // run outside the sequence.
    btnExitPhotoMode->GetNode().SetActive(false);
    PlayClouds("loop", true);
  }
  // Nothing that is on its way out may be pressed, and the page below must not be entered.
  PhotoModeArea->blocksRaycasts = isOn;
}

Sequence SelectGameModePanel::PlayTransition2PhotoModeAnim() {
  constexpr float kTopButtonsY = 400;
  // The inserted fades run alongside the header's fall. What is appended waits for the end of the
  // whole sequence, so the exit button appears only after everything has left and PhotoModeArea
  // has faded in.
  return ClearAway(kTopButtonsY)
      .Insert(kFallStart, Tweens::Fade(*ChapterInfoArea, 0, kFallSeconds).SetEase(Easings::InOutSine))
      .Insert(kFallStart, Tweens::Fade(*ChapterName, 0, kFallSeconds).SetEase(Easings::InOutSine))
      .Append(Tweens::Fade(*PhotoModeArea, 1, kButtonMoveSeconds).SetEase(Easings::InOutSine))
      .AppendCallback([this] { btnExitPhotoMode->GetNode().SetActive(true); });
}

// Returns the sequence still open, so that the caller can add to it or complete it. The top
// buttons' target is a parameter because photo mode and entering a level send them to different
// heights.
Sequence SelectGameModePanel::ClearAway(float topButtonsY) {
  constexpr float kHeaderFall = 2270;
  constexpr float kButtonsStart = 0.66f;
  constexpr float kBottomButtonsY = -1550;
  constexpr float kPhotoButtonY = -1347;

  PlayClouds("out", false);
  const Sequence sequence(this);
  for (Node* header : {&ChapterInfoArea->GetNode(), &ChapterName->GetNode()}) {
    // The fall is measured from where the header stands now: one at 1000 ends at -1270. The
    // buttons below get fixed targets instead, and move from 0.66 s to 0.99 s.
    sequence.Insert(0, HopAndFall(*header, header->AnchoredPosition().y - kHeaderFall));
  }
  const auto moveOut = [&](Node& buttons, float y) {
    sequence.Insert(kButtonsStart, Tweens::AnchorPosY(buttons, y, kButtonMoveSeconds).SetEase(Easings::InOutSine));
  };
  moveOut(*BottomBtns, kBottomButtonsY);
  moveOut(*TopBtns, topButtonsY);
  moveOut(btnPhotoMode->GetNode(), kPhotoButtonY);
  return sequence;
}

// The mode must be Level or Unpack; for any other this throws, and with it PlayClouds.
std::string SelectGameModePanel::GetCloudAnimationPrefix() const {
  if (selectedGameMode.Value() == GameMode::Level) return "black-";
  if (selectedGameMode.Value() == GameMode::Unpack) return "white-";
  throw std::logic_error("GetCloudAnimationPrefix");
}

void SelectGameModePanel::PlayClouds(std::string_view animation, bool loop) {
  // Joins the mode's prefix and the name, as in "black-loop" or "white-out". Both cloud skeletons
  // need an animation under each such name.
  const std::string name = GetCloudAnimationPrefix() + std::string(animation);
  BgCloud->Play(name, loop);
  FgCloud->Play(name, loop);
}

}  // namespace QuilloryUI
