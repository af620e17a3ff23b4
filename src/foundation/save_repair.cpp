#include "foundation/save_repair.h"

#include <algorithm>
#include <set>

#include "config/catalogue.h"
#include "engine/core/log.h"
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

void LogDropped(int levelId, std::string_view entry, std::string_view reason) {
  Log::Warning("[PlayerDataManager] level {}: the saved '{}' is dropped: {}", levelId, entry, reason);
}

/// The stickers of a collage level by section, from the first; a section that the tables lack has none.
std::vector<std::vector<std::string>> StickersBySection(const cfg::mode1::Level& level) {
  std::vector<std::vector<std::string>> sections;
  for (const auto* section : level.SectionIds_Ref)
    sections.push_back(section ? section->StickerIds : std::vector<std::string>());
  return sections;
}

/// The section of a sticker, counted from 1; 0 for none.
int SectionOf(const std::vector<std::vector<std::string>>& sections, const std::string& stickerId) {
  const auto found =
      std::ranges::find_if(sections, [&](const auto& ids) { return std::ranges::count(ids, stickerId) > 0; });
  return found == sections.end() ? 0 : static_cast<int>(found - sections.begin()) + 1;
}

/// The first section with a slot that no paste names, or the last section when they all are named.
int FirstUnfinishedSection(const std::vector<std::vector<std::string>>& sections,
                           const std::vector<PastedStickerInfo>& pastes) {
  for (int section = 1; section <= std::ssize(sections); ++section) {
    for (const std::string& id : sections[section - 1]) {
      if (std::ranges::count(pastes, id, &PastedStickerInfo::stickerId) == 0) return section;
    }
  }
  return std::max<int>(1, std::ssize(sections));
}

// Each paste is judged on its own, so that an odd one costs only itself. Of two for one slot or one sticker, the first
// is kept.
bool Repair(PlayerLevelProgressData& progress, const cfg::mode1::Level& level) {
  const auto sections = StickersBySection(level);
  if (progress.lastSectionId < 1 || progress.lastSectionId > std::ssize(sections))
    progress.lastSectionId = FirstUnfinishedSection(sections, progress.pastedStickerInfos);
  DefaultUnlessWithin(0, kMaxCount, progress, {&PlayerLevelProgressData::lastStickerPasteOrderIndex});

  std::set<std::string> filled, used;
  const auto whyOdd = [&](const PastedStickerInfo& paste) -> const char* {
    const int slotSection = SectionOf(sections, paste.stickerId);
    const int stickerSection = SectionOf(sections, paste.fromStickerId);
    if (slotSection == 0 || stickerSection == 0) return "the level has no such sticker";
    if (std::max(slotSection, stickerSection) > progress.lastSectionId) return "its section is not open yet";
    if (paste.stickerId != paste.fromStickerId && !IsTwin(level, paste.stickerId, paste.fromStickerId))
      return "the sticker does not fit the slot";
    if (filled.contains(paste.stickerId)) return "its slot is saved twice";
    if (used.contains(paste.fromStickerId)) return "its sticker is saved twice";
    return nullptr;
  };
  std::vector<PastedStickerInfo> dropped;
  std::erase_if(progress.pastedStickerInfos, [&](const PastedStickerInfo& paste) {
    if (const char* reason = whyOdd(paste)) {
      LogDropped(level.LevelId, paste.stickerId + " <- " + paste.fromStickerId, reason);
      dropped.push_back(paste);
      return true;
    }
    filled.insert(paste.stickerId);
    used.insert(paste.fromStickerId);
    return false;
  });

  // A closed section was full, and its tray is gone: a slot there that is empty, because its paste was dropped or a
  // content update added it, takes its own sticker or a twin that is still free, or the level could not be played on.
  // Nothing is lost by that, so it alone does not count as a partial read.
  for (int section = 1; section < progress.lastSectionId; ++section) {
    for (const std::string& slot : sections[section - 1]) {
      if (filled.contains(slot)) continue;
      const auto lost = std::ranges::find(dropped, slot, &PastedStickerInfo::stickerId);
      for (const std::string& sticker : sections[section - 1]) {
        if ((sticker != slot && !IsTwin(level, slot, sticker)) || used.contains(sticker)) continue;
        progress.pastedStickerInfos.push_back(
            {.stickerId = slot, .fromStickerId = sticker, .pasteOrder = lost == dropped.end() ? 0 : lost->pasteOrder});
        filled.insert(slot);
        used.insert(sticker);
        break;
      }
    }
  }
  return !dropped.empty();
}

/// Why a saved placement cannot be restored whatever the room holds; null when it can.
const char* WhyOdd(const std::string& key, const PastedStickerMode2Info& placed) {
  if (key != placed.StickerId) return "its key names another item";
  if (!Quillory::TbStickerMode2().GetOrDefault(key)) return "there is no such item";
  if (glm::clamp(placed.PositionInRoom, -kMaxCell, kMaxCell) != placed.PositionInRoom)
    return "its cell lies far outside the room";
  return nullptr;
}

// An odd placement costs only itself. The room's load then puts back into the box whatever cannot stand where it was
// saved, and the box counts what the room holds, so its index needs only to be in range.
bool Repair(PlayerLevelProgressMode2Data& progress, const cfg::mode2::LevelMode2& level) {
  using Progress = PlayerLevelProgressMode2Data;
  DefaultUnlessWithin(0, 1, progress, {&Progress::lastSectionId});
  DefaultUnlessWithin(0.f, 1.f, progress, {&Progress::maxProgress});
  progress.nextGenerateRoomItemIndex =
      std::clamp(progress.nextGenerateRoomItemIndex, 0, static_cast<int>(level.StickersInBox.size()));

  std::vector<std::string> odd;
  for (const auto& [key, placed] : progress.stickerId2StickerInfoDic) {
    if (const char* reason = WhyOdd(key, placed)) {
      LogDropped(level.LevelId, key, reason);
      odd.push_back(key);
    }
  }
  for (const std::string& key : odd) progress.stickerId2StickerInfoDic.erase(key);
  return !odd.empty();
}

}  // namespace

SaveRepair RepairSave(PlayerGameData& save) {
  DefaultUnlessWithin(0, kMaxCount, save,
                      {&PlayerGameData::DayDreamLoadingHintIndex, &PlayerGameData::UnpackLoadingHintIndex});
  DefaultUnlessWithin(0.f, 1.f, save.playerSettings,
                      {&PlayerSettings::musicVolume, &PlayerSettings::soundEffectVolume});
  DefaultUnlessWithin(0.f, kMaxSeconds, save.pomodoroTimeData, {&PlayerFocusData::focusTimeLength});
  DefaultUnlessWithin(0.f, kMaxSeconds, save.stopwatchTimeData, {&PlayerFocusData::focusTimeLength});
  Repair(save.clockModeSettingData);

  // The record of a level that this build lacks is kept as it is: no screen asks for it, and a later build may.
  SaveRepair repair;
  for (auto& [levelId, data] : save.levelId2LevelDataDic) {
    data.LevelId = levelId;
    Repair(data.playerLevelLogData);
    if (const auto* level = Quillory::TbLevel().GetOrDefault(levelId))
      repair.hasDropped |= Repair(data.playerLevelProgressData, *level);
    const auto* room = Quillory::TbLevelMode2().GetOrDefault(levelId);
    if (room && Repair(data.playerLevelProgressMode2Data, *room)) {
      repair.hasDropped = true;
      repair.rearrangedRooms.push_back(levelId);
    }
  }
  return repair;
}

void DateFocusTotals(PlayerGameData& save, Time::Date lastWritten) {
  const int written = PlayerFocusData::DateOf(lastWritten);
  for (PlayerFocusData* total : {&save.pomodoroTimeData, &save.stopwatchTimeData}) {
    if (total->date != 0) continue;
    if (total->day == written % 100) {
      total->date = written;
    } else {
      *total = {.unknownKeys = std::move(total->unknownKeys)};
    }
  }
}
