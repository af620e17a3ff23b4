/*
 * Draws one pooled slot of a chapter page and takes the player from it into play. Init has to run
 * before the first Refresh, which stores chapter, level and position and then rebuilds the look
 * through UpdateLevelState. From there an empty slot becomes a wobbling house, while a level gets
 * its cover and then either the selection effects of a grouped chapter or the plain name plate of
 * a regular one. Selecting and deselecting touch only those effects, with playingAnim holding the
 * tween that runs at the time.
 */
#include "menus/selection/level_entrance_prefab.h"

#include "config/catalogue.h"
#include "config/vectors.h"
#include "engine/scene/attributes.h"
#include "engine/tween/tweens.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/selection/completed_cover.h"
#include "menus/selection/special_chapters.h"
#include "ui/art.h"
#include "ui/dialogs/game_toast_panel.h"

namespace QuilloryUI {
namespace {

// Default places by slot index, for entries that bring no position. SlotPosition clamps the index
// to the last entry, so index 6 and those beyond it land on {0, 0}.
constexpr Vec2 normalChapterTypeEntrancePos[] = {{0, 611},  {-265, 105}, {265, 105}, {-510, -368},
                                                 {0, -370}, {510, -370}, {0, 0}};
constexpr float kNameOutlineWidth = 12;

// The ratio applies to the sum of both parts: a group at (100, 0), an offset of (20, 10) and a
// ratio of 0.5 give (60, 5). A missing group, or one without a position, counts as zero.
Vec2 PositionInGroup(const cfg::mode1::Chapter& chapter, const cfg::mode1::Level& level) {
  const auto* group = Extensions::TryFindLevelGroupOfLevel(chapter, level.LevelId, Quillory::Tables());
  return (VectorOrZero(group ? group->Position : std::nullopt) + LayerOffsetOf(level.LevelId)) * CoverRatioOf(level);
}

}  // namespace

void LevelEntrancePrefab::Configure(const Attributes& attributes) {
  attributes.Read("grayTxtMat", grayTxtMat);
  attributes.Read("yellowTxtMat", yellowTxtMat);
}

void LevelEntrancePrefab::Init(int index, Loader& loader) {
  Index = index;
  loader_ = &loader;
  btnEnter->onClick.Register(this, [this] { OnEnterGame(); });
}

void LevelEntrancePrefab::Refresh(int chapterId, int levelId, std::optional<Vec2> posOverride,
                                  ClickHandler clickEvent) {
  chapterId_ = chapterId;
  levelId_ = levelId;
  posOverride_ = posOverride;
  // The house's wobble is finished before anything is reset, since a tween still running would go
  // on writing the scale that UpdateLevelState sets to 1.
  std::exchange(scaleSequence, {}).Complete();
  // Entrances are reused from page to page, so the handler of the previous Refresh has to go, or
  // one touch would be answered twice.
  RootButton->onClick.Clear();
  if (clickEvent) RootButton->onClick.Register(this, [this, clickEvent] { clickEvent(*this); });
  UpdateLevelState();
}

bool LevelEntrancePrefab::IsCompleted() const {
  return PlayerDataManager::playerGameData().GetLevelData(levelId_).levelStatus == LevelStatus::Completed;
}

Vec2 LevelEntrancePrefab::SlotPosition() const {
  const int lastSlot = std::size(normalChapterTypeEntrancePos) - 1;
  return posOverride_.value_or(normalChapterTypeEntrancePos[std::min(Index, lastSlot)]);
}

// What it shows

void LevelEntrancePrefab::UpdateLevelState() {
  const cfg::mode1::Chapter& chapter = Quillory::TbChapter().Get(chapterId_);
  // Undoes what an earlier level left behind, because the branches below set only what they need.
  // Completed covers are built as children of AnimRoot and would pile up.
  AnimRoot->DestroyChildren();
  GetNode().SetActive(true);
  GetNode().SetLocalScale(1);  // a house of an earlier page may have left it smaller
  RootButton->SetInteractable(levelId_ != kEmptySlot);
  txtHouseNotice->SetActive(levelId_ == kEmptySlot);
  HideSelectedEffectArea();
  imgNormalTxtBg->SetActive(false);
  // Leaves before the table lookup, since kEmptySlot is no level id.
  if (levelId_ == kEmptySlot) return HandleInvalidLevel(chapter);

  const cfg::mode1::Level& levelConf = Quillory::TbLevel().Get(levelId_);
  HandleNormalLevelDisplay(levelConf);
  if (Extensions::IsIrregular(chapter)) {
    GetNode().SetLocalPosition(PositionInGroup(chapter, levelConf));
    RefreshIrrAnim(levelConf);
  } else {
    GetNode().SetLocalPosition(SlotPosition());
    RefresnNormalAnim(levelConf);
  }
}

void LevelEntrancePrefab::HandleInvalidLevel(const cfg::mode1::Chapter& chapter) {
  constexpr int kHouseCount = 6;
  constexpr float kDelayPerSlot = 0.1f;
  constexpr std::pair<float, float> kScalesAndSeconds[] = {{1.09f, 0.266f}, {0.96f, 0.233f}, {1, 0.166f}};
  // A house is drawn 500 units wide. At this size one beside a level still fits within the 1080 units that every
  // shape of screen shows, with the houses at ±320.
  constexpr float kHouseScale = 0.8f;

  // Only slots 0 to 5 of a regular chapter show a house. A node hidden here is shown again by the
  // next UpdateLevelState.
  if (Extensions::IsIrregular(chapter) || Index >= kHouseCount) return GetNode().SetActive(false);
  GetNode().SetLocalPosition(SlotPosition());
  GetNode().SetLocalScale(kHouseScale);
  ShowAtRecordedSize(*imgBg, *loader_, "commingsoonhouse", AssetName::CommingSoonHouse(Index + 1));
  imgBg->GetNode().SetActive(true);

  // The index staggers the slots: slot 3 waits 0.3 s, then swells to 0.872, dips to 0.768 and
  // settles at 0.8, which takes 0.665 s.
  const Sequence wobble = Sequence(this).AppendInterval(Index * kDelayPerSlot);
  for (const auto& [scale, seconds] : kScalesAndSeconds) {
    wobble.Append(Tweens::Scale(GetNode(), scale * kHouseScale, seconds).SetEase(Easings::InOutSine));
  }
  scaleSequence = wobble;
}

void LevelEntrancePrefab::HandleNormalLevelDisplay(const cfg::mode1::Level& levelConf) {
  imgBg->GetNode().SetActive(!IsCompleted());
  if (IsCompleted()) {
    BuildCompletedCover(levelConf, *AnimRoot, *loader_);
  } else {
    ShowAtRecordedSize(*imgBg, *loader_, "lockedlevelcover", AssetName::LockedLevelCover(levelId_));
  }
}

// The effect images are made active here but stay unseen, because OnDeselected sets their alpha to
// 0. That call also decides whether the name filled in here shows.
void LevelEntrancePrefab::RefreshIrrAnim(const cfg::mode1::Level& levelConf) {
  const auto showEffect = [this](Image& image, const std::string& asset) {
    image.GetNode().SetActive(true);
    ShowAtRecordedSize(image, *loader_, "selectlevelcovereffect", asset);
  };
  showEffect(*imgSelectedBg, AssetName::SelectedLevelCoverBg(levelId_));
  showEffect(*imgGlow, AssetName::SelectedLevelCoverGlow(levelId_));
  showEffect(*imgOutline, AssetName::SelectedLevelCoverOutline(levelId_));
  txtLevelName->SetText(cfg::TextOf(levelConf.Name_Ref));
  levelTxtBg->GetNode().SetActive(true);
  levelTxtBg->GetNode().SetLocalPosition(VectorOrZero(levelConf.CoverNamePos));
  OnDeselected();
}

void LevelEntrancePrefab::RefresnNormalAnim(const cfg::mode1::Level& levelConf) {
  constexpr float kShareOfCoverWidth = 0.8f;
  if (IsCompleted()) return;
  imgNormalTxtBg->SetActive(true);
  txtNormalLevelName->SetText(cfg::TextOf(levelConf.Name_Ref));
  Node& name = txtNormalLevelName->GetNode();
  // Reads the cover's size, so HandleNormalLevelDisplay must have run before. A cover 500 wide
  // leaves 400 for the name.
  name.SetSize({imgBg->GetNode().Size().x * kShareOfCoverWidth, name.Size().y});
}

void LevelEntrancePrefab::HideSelectedEffectArea() {
  for (const Component* part : std::initializer_list<const Component*>{imgSelectedBg, imgGlow, imgOutline, levelTxtBg,
                                                                       txtLevelName, btnEnter, JiandaoSkel}) {
    part->GetNode().SetActive(false);
  }
}

// Selection

void LevelEntrancePrefab::OnSelected() {
  constexpr float kFadeSeconds = 0.3f;
  constexpr float kHoldSeconds = 0.6f;

  txtLevelName->SetOutline(kNameOutlineWidth, yellowTxtMat);
  txtLevelName->GetNode().SetActive(true);
  JiandaoSkel->GetNode().SetActive(true);
  JiandaoSkel->Play(IsCompleted() ? "come_out2" : "come_out");
  btnEnter->GetNode().SetActive(true);
  imgOutline->SetAlpha(1);
  playingAnim = Sequence(this)
                    .Append(Tweens::Fade(*imgSelectedBg, 1, kFadeSeconds).SetEase(Easings::InOutSine))
                    .Join(Tweens::Fade(*imgGlow, 1, kFadeSeconds).SetEase(Easings::InOutSine))
                    .Join(Tweens::Fade(*levelTxtBg, 0, kFadeSeconds).SetEase(Easings::InOutSine))
                    .AppendInterval(kHoldSeconds)
                    .OnComplete([this] { PulseGlow(); });
}

void LevelEntrancePrefab::PulseGlow() {
  constexpr float kDimmedAlpha = 0.6f;
  constexpr float kSeconds = 1.7f;
  JiandaoSkel->Play("loop", true);
  // Swings between 1, where OnSelected left the alphas, and 0.6, with 3.4 s for a full cycle. It
  // has no end of its own and lasts until OnDeselected kills it.
  playingAnim = Sequence(this)
                    .Append(Tweens::Fade(*imgSelectedBg, kDimmedAlpha, kSeconds))
                    .Join(Tweens::Fade(*imgGlow, kDimmedAlpha, kSeconds))
                    .SetLoops(Tween::kForever, LoopType::Yoyo);
}

// Also sets the resting state of an entrance that was never selected, through RefreshIrrAnim. The
// tween is killed before the alphas are written, as it would overwrite them.
void LevelEntrancePrefab::OnDeselected() {
  const bool showsName = !IsCompleted();
  std::exchange(playingAnim, {}).Kill();
  for (Image* effect : {imgSelectedBg.Get(), imgGlow.Get(), imgOutline.Get()}) effect->SetAlpha(0);
  levelTxtBg->SetAlpha(showsName ? 1 : 0);
  txtLevelName->GetNode().SetActive(showsName);
  txtLevelName->SetOutline(kNameOutlineWidth, grayTxtMat);
  btnEnter->GetNode().SetActive(false);
  JiandaoSkel->Play("idle", true);
  JiandaoSkel->GetNode().SetActive(showsName);
}

// Entering

void LevelEntrancePrefab::OnEnterGame() {
  if (levelId_ == kEmptySlot) return;
  if (chapterId_ == kUpcomingChapterId) return GameToastPanel::ShowToast("敬请期待后续更新");

  // Stored ahead of the tracking and save calls below, some of which are given no level id.
  PlayerDataManager::selectedLevelId() = levelId_;
  if (!IsCompleted()) {
    EventTrackManager::AddEnterLevelTrack();
    PlayerGameData& save = PlayerDataManager::playerGameData();
    if (save.GetLevelData().levelStatus == LevelStatus::NeverPlay) save.UpdateLevelDataOnFirstTimeEnter(levelId_);
  } else if (!Extensions::IsIrregular(Quillory::CurrDayDreamChapterConf())) {
    AddEnterClockTrack();
    return EnterGame(EnterGameType::ClockMode);
  }
  // Reached by unfinished levels and by completed ones of an irregular chapter.
  EnterGame(EnterGameType::Quillory);
}

void LevelEntrancePrefab::EnterGame(EnterGameType enterLevelType) {
  const cfg::mode1::Chapter& chapter = Quillory::TbChapter().Get(chapterId_);
  if (!Extensions::IsIrregular(chapter) && chapter.ChapterType == cfg::mode1::ChapterType::Normal)
    PlayPressAnimation(GetNode());
  LeaveMenusFor(enterLevelType);
}

}  // namespace QuilloryUI
