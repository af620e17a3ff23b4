/*
 * Leads the level from one section to the next and keeps the saved record in step. Resuming goes
 * in order: read the progress, build the slots and cells, then mark what was pasted. During play,
 * each paste asks whether the section is finished; if so it is closed, and either the next one
 * opens after a pause or the level is won. `currentSection` counts from 1, and the open flag keeps
 * a section from being closed twice.
 */
#include "collage/parts/section_flow.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "collage/rules/level_progress.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "foundation/event_track_manager.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

const cfg::mode1::Section& SectionFlow::GetCurrentSection() const {
  // Section 1 is at index 0.
  return *panel.LevelConfig().SectionIds_Ref.at(currentSection - 1);
}

void SectionFlow::ReadProgress() {
  PlayerLevelProgressData& progress = panel.LevelData().playerLevelProgressData;
  if (!CanResume(panel.LevelConfig(), progress)) {
    Log::Warning("[GameMainPanel] level {} has changed since it was saved, and starts over",
                 panel.LevelConfig().LevelId);
    // Falls back to an empty record, so the lines below read its defaults.
    progress = {};
  }
  // Has to come before the two reads, since clearing may change what they return.
  progress.ClearSectionProgressIfDifficultyChanged();
  currentSection = progress.lastSectionId;
  stickerPasteOrderIndex = progress.lastStickerPasteOrderIndex;
}

Task<> SectionFlow::GenerateStickerBySaveFile() {
  // Slots are built for all sections up to the current one, but cells only for the current. In
  // section 3, the slots of 1, 2 and 3 exist, with the tray of 3.
  for (int section = 1; section <= currentSection; ++section) {
    for (const std::string& id : panel.LevelConfig().SectionIds_Ref[section - 1]->StickerIds) {
      panel.slots.Create(Quillory::TbSticker().Get(id));
      if (section == currentSection) panel.tray.Create(Quillory::TbSticker().Get(id));
      // Creates one sticker per frame to spread the work. The saved pastes can be applied only
      // when the whole task has finished.
      co_await EndOfFrame();
    }
  }
}

void SectionFlow::SyncStickerStatusBySaveFile() {
  for (const PastedStickerInfo& paste : panel.LevelData().playerLevelProgressData.pastedStickerInfos) {
    StickerInScene& slot = *panel.slots.ById().at(paste.stickerId);
    slot.TriggerBySaveFile(Quillory::TbSticker().Get(paste.fromStickerId), paste.pasteOrder);
    // A slot may have been filled by a different sticker than its own, so the cell is looked up by
    // the sticker used. Pastes of earlier sections have no cell in the tray.
    if (StickerSolo* const* cell = panel.tray.ById().Find(paste.fromStickerId)) (*cell)->TriggerBySaveFile();
  }
}

void SectionFlow::UpdateLevelProgressSaveFile() {
  PlayerLevelProgressData& progress = panel.LevelData().playerLevelProgressData;
  // Takes the old record out whole and starts a fresh one, which is then filled from the slots.
  // The slots decide what is pasted, not the old list.
  PlayerLevelProgressData stored = std::exchange(progress, {.lastStickerPasteOrderIndex = stickerPasteOrderIndex,
                                                            .lastPlayedDifficulty = panel.ChosenDifficulty(),
                                                            .lastSectionId = currentSection});
  // What a newer build noted stays with the record, and with each paste that is still the same.
  progress.unknownKeys = std::move(stored.unknownKeys);
  for (const auto& [id, slot] : panel.slots.ById()) {
    if (!slot->isTriggered.Value()) continue;
    PastedStickerInfo paste{
        .stickerId = id, .fromStickerId = slot->fromStickerConf->StickerId, .pasteOrder = slot->pasteOrder};
    const auto same = std::ranges::find_if(stored.pastedStickerInfos, [&](const PastedStickerInfo& kept) {
      return kept.stickerId == paste.stickerId && kept.fromStickerId == paste.fromStickerId;
    });
    // The slot and the sticker used must both match; a slot refilled with another sticker starts
    // without the old extras.
    if (same != stored.pastedStickerInfos.end()) paste.unknownKeys = std::move(same->unknownKeys);
    progress.pastedStickerInfos.push_back(std::move(paste));
  }
  PlayerDataManager::Save();
}

Task<> SectionFlow::TryRunNextSectionOrWin() {
  // Stops here after most pastes. The flag also covers the pause between sections, when the old
  // tray is still used up and the old slots are full.
  if (!isSectionOpen_ || !panel.tray.IsUsedUp() || panel.slots.FirstEmpty()) co_return;
  // In the hard difficulty, misplaced stickers flash and the section stays open, so that the
  // player can take them back.
  if (panel.ChosenDifficulty() == Difficulty::Hard &&
      panel.slots.Warn(panel.slots.Layers().FindMisplaced(currentSection)))
    co_return;

  CloseSection();
  // With three sections, finishing the second opens the third, and finishing the third wins.
  if (currentSection < std::ssize(panel.LevelConfig().SectionIds)) {
    co_await OpenNextSection();
  } else {
    Win();
  }
  // Runs after the section number has moved on, as both calls depend on it.
  panel.slots.UpdateHardModeStickerInSceneActive();
  panel.slots.ResortStickerInRoomRenderQueue();
}

void SectionFlow::CloseSection() {
  isSectionOpen_ = false;
  // A change of difficulty can close a section with red stickers, which could then never be taken back.
  panel.slots.CompleteAllWarningStickerInScene();

  ResortPastedStickerSaveFile(GetCurrentSection(), panel.LevelData().playerLevelProgressData.pastedStickerInfos);
  // The sorting above changes the saved paste orders, so they are copied back to the slots.
  // Otherwise the next rebuild of the record would bring the old ones back.
  SyncStickerInSceneOrderBySaveFile();
  PlayerDataManager::Save();

  // A level that was left in the pause after a section closes that section again on return.
  const std::string entry = fmt::format("complete_section_{}_{}_{}", panel.LevelConfig().LevelId, currentSection - 1,
                                        NameOf(panel.ChosenDifficulty()));
  // The entry counts sections from 0, so closing section 1 notes 0. It is compared together with
  // the separator that ends it in the log.
  if (!panel.LevelData().playerLevelLogData.log.ends_with(entry + "|")) panel.AppendLog(entry);
}

void SectionFlow::SyncStickerInSceneOrderBySaveFile() {
  for (const PastedStickerInfo& paste : panel.LevelData().playerLevelProgressData.pastedStickerInfos)
    panel.slots.ById().at(paste.stickerId)->pasteOrder = paste.pasteOrder;
}

Task<> SectionFlow::OpenNextSection() {
  constexpr float kPauseSeconds = 1.5f;
  constexpr float kGlideDelaySeconds = 1;

  Audio::PlaySound("SoundEffect_StageGoalCompleted");
  // Raised before the pause, so until the pause is over the current section is one whose slots do
  // not exist yet.
  ++currentSection;
  co_await Seconds(kPauseSeconds);

  panel.tray.PlayChangeStickerSoloBoardAnim();
  UpdateViewByCurrSection();
  panel.slots.PlayStickerInSceneDropAnimIfNeeded();
  // Records the new section number. Until then the save still names the finished section.
  UpdateLevelProgressSaveFile();
  panel.tray.InitialzeGameUI();
  panel.hints.UpdateHardModeHintView(false);  // it showed the section before
  // Set only after the new slots and tray are in place, because from here on a paste may finish
  // the section.
  isSectionOpen_ = true;
  After(this, kGlideDelaySeconds, [this] {
    // The section may have been finished within the delay, and then the glide is dropped.
    if (isSectionOpen_) panel.camera.StartUpdateSectionCenterAnim(false);
  });
}

void SectionFlow::UpdateViewByCurrSection() {
  GenerateStickerByCurrSection();
  // Works on the slots of the current section, so they must have been created first.
  panel.slots.PrepareForDropAnimIfNeeded();
}

void SectionFlow::GenerateStickerByCurrSection() {
  // Only the tray is emptied; the slots of earlier sections stay in the room.
  panel.tray.Clear();
  for (const std::string& id : GetCurrentSection().StickerIds) {
    panel.slots.Create(Quillory::TbSticker().Get(id));
    panel.tray.Create(Quillory::TbSticker().Get(id));
  }
}

void SectionFlow::Win() {
  PlayerLevelData& level = panel.LevelData();
  const PlayerLevelLogData& log = level.playerLevelLogData;
  const auto isCompleted = [](const auto& entry) { return entry.second.levelStatus == LevelStatus::Completed; };
  // Sent before anything is reset, because `log` refers to the live record that is emptied below.
  // The count is also taken before this level is marked: with four others completed, a first win
  // reports 4.
  EventTrackManager::AddEventTrack(
      "EventCompleteLevel",
      {{"level_id", fmt::format("{}-{}", Utility::LevelId2ChapterId(level.LevelId), level.LevelId)},
       {"level_count", std::ranges::count_if(PlayerDataManager::playerGameData().levelId2LevelDataDic, isCompleted)},
       {"time_length", log.dayDream_timelength},
       {"log", log.log},
       {"difficulty", NameOf(panel.ChosenDifficulty())},
       {"reset_times", log.resetTimes}});

  // Read before the status is raised, after which every win would look like a repeat.
  const bool isFirstCompletion = level.levelStatus != LevelStatus::Completed;
  level.SetMaxLevelStatus(LevelStatus::Completed);
  level.ClearLevelProgressData();
  level.ResetLevelLogData();
  PlayerDataManager::Save();
  panel.StopCountingPlayTime();
  panel.finale.Play(isFirstCompletion);
}
