/*
 * Offers one of two aids, depending on the chosen difficulty. Outside Hard, the button makes the
 * first empty slot and a sticker that fits it pulse, and brings both into view; on Hard it toggles
 * the blueprint of the current section. The two handles name the pulsing pair, and TryCompleteHint
 * is what ends it.
 */
#include "collage/parts/hints.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "collage/rules/level_progress.h"
#include "engine/core/log.h"
#include "foundation/asset_name.h"
#include "guides/guide_manager.h"

void Hints::Init() {
  btnHintASticker->onClick.Register(this, [this] { HintASticker(); });
  btnHint->onClick.Register(this, [this] {
    UpdateHardModeHintView(!isShowingHardModeHint);
    LevelTutorials::TryComplete(GuideManager::BluePrintGuide);
  });
}

void Hints::ShowButton(bool show) {
  const bool isHard = panel.ChosenDifficulty() == Difficulty::Hard;
  btnHint->GetNode().SetActive(show && isHard);
  btnHintASticker->GetNode().SetActive(show && !isHard);
  if (!btnHint->GetNode().IsActiveSelf()) UpdateHardModeHintView(false);  // nothing else would close it
}

void Hints::HintASticker() {
  StickerInScene* slot = panel.slots.FirstEmpty();
  if (!slot) return;
  StickerSolo* cell = FindCellFor(*slot);
  if (!cell) return Log::Error("matchedStickerSolo Is Null");

  // Ends the previous pulse before the handles are overwritten, or the old pair would go on
  // pulsing with nothing left to stop it.
  TryCompleteHint();
  hintingStickerInScene = slot;
  hintingStickerSolo = cell;
  slot->OnHinting();
  cell->OnHinting();
  panel.tray.ScrollIntoView(*cell);
  panel.camera.BringIntoView(slot->GetNode());
}

// By the save, which counts a sticker that is still flying back as free.
StickerSolo* Hints::FindCellFor(const StickerInScene& slot) const {
  const std::string& wanted = slot.stickerConf->StickerId;
  const auto& pastes = panel.LevelData().playerLevelProgressData.pastedStickerInfos;
  for (const auto& [id, cell] : panel.tray.ById()) {
    // A twin in the same section serves as well as the wanted sticker, provided that its own id is
    // not among the saved pastes.
    const bool fits = id == wanted || IsTwinInSection(panel.sections.GetCurrentSection(), id, wanted);
    if (fits && std::ranges::count(pastes, id, &PastedStickerInfo::fromStickerId) == 0) return cell;
  }
  return nullptr;
}

void Hints::TryCompleteHint() {
  // The handles are emptied before the calls, so a repeated or nested call finds nothing to do.
  if (StickerInScene* slot = std::exchange(hintingStickerInScene, nullptr)) slot->OnHintComplete();
  if (StickerSolo* cell = std::exchange(hintingStickerSolo, nullptr)) cell->OnHintComplete();
}

void Hints::CompleteHintOf(const StickerInScene* slot, const StickerSolo& cell) {
  // The null check keeps a missing slot from matching an empty handle.
  if ((slot && slot == hintingStickerInScene) || &cell == hintingStickerSolo) TryCompleteHint();
}

void Hints::UpdateHardModeHintView(bool needToShow) {
  // Repeated calls with the same value stop here, so the log gets one entry per opening.
  if (std::exchange(isShowingHardModeHint, needToShow) == needToShow) return;
  HintArea->SetActive(needToShow);
  if (!needToShow) return;
  panel.AppendLog("show_hint");
  // Loaded at each opening, as the current section may have changed since the last.
  imgHint->SetSprite(panel.loader.Load<Texture>(
      "sectionhint", AssetName::HardModeHintAsset(panel.LevelConfig().LevelId, panel.sections.currentSection)));
}
