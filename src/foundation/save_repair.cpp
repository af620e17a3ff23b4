#include "foundation/save_repair.h"

#include <algorithm>

#include "foundation/player_game_data.h"
#include "foundation/quillory.h"

namespace {

/// Far beyond any honest count, and far enough from the end of an int for counting to go on.
constexpr int kMaxCount = 1'000'000'000;
constexpr float kMaxSeconds = 1e9f;
/// No room is nearly this many cells across.
constexpr int kMaxCell = 10'000;

/// Puts the record's default in place of each of the fields that is out of the range.
template <class Record, class T>
void DefaultUnlessWithin(T min, T max, Record& record, std::initializer_list<T Record::*> fields) {
  for (const auto field : fields) {
    if (record.*field < min || record.*field > max) record.*field = Record().*field;
  }
}

void Repair(ClockModeSettingData& clock) {
  using Clock = ClockModeSettingData;
  DefaultUnlessWithin(0, static_cast<int>(ClockMode::StopWatch), clock, {&Clock::selectedModeId});
  DefaultUnlessWithin(0, 1, clock, {&Clock::timeFormatId});
  // Only the layout knows how many options a dropdown has; it keeps its value among them.
  DefaultUnlessWithin(0, kMaxCount, clock,
                      {&Clock::selectedBgmId, &Clock::attentionSpanDropdownValue, &Clock::shortBreakSpanDropdownValue,
                       &Clock::longBreakSpanDropdownValue, &Clock::pomodoroCycleDropdownValue});
  DefaultUnlessWithin(
      1, kMaxCount, clock,
      {&Clock::attentionSpan, &Clock::shortBreakDuration, &Clock::longBreakDuration, &Clock::pomodoroCycle});
}

void Repair(PlayerLevelLogData& log) {
  using Log = PlayerLevelLogData;
  using Visit = UnpackModeAdjustmentLogData;
  DefaultUnlessWithin(0.f, kMaxSeconds, log,
                      {&Log::dayDream_timelength, &Log::cleanMode_timelength, &Log::unpackMode_timelength});
  DefaultUnlessWithin(0, kMaxCount, log,
                      {&Log::enter_count, &Log::resetTimes, &Log::event_repeat_in_level, &Log::edit_mode,
                       &Log::sticker_placement, &Log::sticker_rotate, &Log::sticker_remove, &Log::invaild_hint,
                       &Log::edit_mode_hint, &Log::hint_count, &Log::enter_adjustment_count});
  DefaultUnlessWithin(0, kMaxCount, log.unpackModeAdjustmentLogData,
                      {&Visit::edit_mode, &Visit::sticker_placement, &Visit::sticker_rotate});
}

void Repair(PlayerLevelProgressData& progress, const cfg::mode1::Level& level) {
  // Without its section, what was pasted has no meaning: the level starts over.
  if (progress.lastSectionId < 1 || progress.lastSectionId > std::ssize(level.SectionIds)) progress = {};
  DefaultUnlessWithin(0, kMaxCount, progress, {&PlayerLevelProgressData::lastStickerPasteOrderIndex});

  std::set<std::string> stickerIds;
  for (const auto* section : level.SectionIds_Ref) {
    if (section) stickerIds.insert(section->StickerIds.begin(), section->StickerIds.end());
  }
  std::set<std::string> emptySlots = stickerIds;
  for (const PastedStickerInfo& pasted : std::vector(progress.pastedStickerInfos)) {
    if (!stickerIds.contains(pasted.fromStickerId) || emptySlots.erase(pasted.stickerId) == 0) progress = {};
  }
}

bool IsSound(const std::string& key, const PastedStickerMode2Info& placed) {
  const bool isNearRoom = glm::clamp(placed.PositionInRoom, -kMaxCell, kMaxCell) == placed.PositionInRoom;
  return key == placed.StickerId && Quillory::TbStickerMode2().GetOrDefault(key) && isNearRoom;
}

void Repair(PlayerLevelProgressMode2Data& progress, const cfg::mode2::LevelMode2& level) {
  using Progress = PlayerLevelProgressMode2Data;
  DefaultUnlessWithin(0, 1, progress, {&Progress::lastSectionId});
  DefaultUnlessWithin(0.f, 1.f, progress, {&Progress::maxProgress});
  // The box and the room go together: with either alone put back, an item would be there twice or not at all.
  const int taken = progress.nextGenerateRoomItemIndex;
  if (taken < 0 || taken > std::ssize(level.StickersInBox) ||
      !std::ranges::all_of(progress.stickerId2StickerInfoDic,
                           [](const auto& entry) { return IsSound(entry.first, entry.second); })) {
    progress.nextGenerateRoomItemIndex = 0;
    progress.stickerId2StickerInfoDic.clear();
  }
}

}  // namespace

void RepairSave(PlayerGameData& save) {
  DefaultUnlessWithin(0, kMaxCount, save,
                      {&PlayerGameData::DayDreamLoadingHintIndex, &PlayerGameData::UnpackLoadingHintIndex});
  DefaultUnlessWithin(0.f, 1.f, save.playerSettings,
                      {&PlayerSettings::musicVolume, &PlayerSettings::soundEffectVolume});
  DefaultUnlessWithin(0.f, kMaxSeconds, save.pomodoroTimeData, {&PlayerFocusData::focusTimeLength});
  DefaultUnlessWithin(0.f, kMaxSeconds, save.stopwatchTimeData, {&PlayerFocusData::focusTimeLength});
  Repair(save.clockModeSettingData);

  // The record of a level that this build lacks is kept as it is: no screen asks for it, and a later build may.
  for (auto& [levelId, data] : save.levelId2LevelDataDic) {
    data.LevelId = levelId;
    Repair(data.playerLevelLogData);
    if (const auto* level = Quillory::TbLevel().GetOrDefault(levelId)) Repair(data.playerLevelProgressData, *level);
    if (const auto* room = Quillory::TbLevelMode2().GetOrDefault(levelId)) {
      Repair(data.playerLevelProgressMode2Data, *room);
    }
  }
}

void DateFocusTotals(PlayerGameData& save, Time::Date lastWritten) {
  const int written = PlayerFocusData::DateOf(lastWritten);
  for (PlayerFocusData* total : {&save.pomodoroTimeData, &save.stopwatchTimeData}) {
    if (total->date != 0) continue;
    *total =
        total->day == written % 100 ? PlayerFocusData{total->day, written, total->focusTimeLength} : PlayerFocusData();
  }
}
