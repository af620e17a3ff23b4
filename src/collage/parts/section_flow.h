#pragma once

#include "collage/parts/level_part.h"
#include "config/collage_records.h"
#include "engine/core/task.h"

/// Takes a level from section to section and on to its win, and keeps the save in step with the slots.
class SectionFlow : public LevelPart {
 public:
  using LevelPart::LevelPart;

  /// Reads where the level stands. Progress that no longer fits the content starts it over.
  void ReadProgress();
  /// Builds the slots up to the current section and that section's tray, a sticker each frame.
  Task<> GenerateStickerBySaveFile();
  void SyncStickerStatusBySaveFile();
  void UpdateLevelProgressSaveFile();

  /// Moves on when the current section is full and, in the challenge difficulty, rightly stacked.
  Task<> TryRunNextSectionOrWin();
  const cfg::mode1::Section& GetCurrentSection() const;

  /// Counted from 1.
  int currentSection = 1;
  /// The number that the next paste takes.
  int stickerPasteOrderIndex = 0;

 private:
  void CloseSection();
  void SyncStickerInSceneOrderBySaveFile();
  Task<> OpenNextSection();
  void UpdateViewByCurrSection();
  void GenerateStickerByCurrSection();
  void Win();

  bool isSectionOpen_ = true;  // not between two sections, and not after the last
};
