#include "foundation/open_save.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"

namespace {
constexpr double kRetrySeconds = 1;
}

OpenSave::OpenSave(SaveFile file, PlayerGameData data, Original original)
    : file_(std::move(file)), data_(std::move(data)), original_(original) {
  Time::EveryFrame().Register(this, [this] { Update(); });
  Application::Quitting().Register(this, [this] { TryFlush(); });
  Application::PauseChanged().Register(this, [this](bool paused) {
    if (paused) TryFlush();
  });
}

OpenSave::~OpenSave() {
  isClosing_ = true;
  TryFlush();
}

void OpenSave::Flush() {
  if (!isDirty_) return;
  try {
    Write();
  } catch (const std::exception& error) {
    if (!isFailing_) {
      Log::Error("[PlayerDataManager] the save could not be written: {}", error.what());
      Notify(PlayerDataManager::SaveNotice::Failing);
    }
    isFailing_ = true;
    throw;
  }
  isDirty_ = false;
  retryIn_.reset();
  if (std::exchange(isFailing_, false)) Notify(PlayerDataManager::SaveNotice::Recovered);
}

void OpenSave::Write() {
  std::optional<SaveFile::KeptCopy> copy;
  const bool isNewer = original_ == Original::KeepNewer;
  if (original_ != Original::WriteOver) copy = file_.KeepOriginal(isNewer ? "newer" : "damaged");
  file_.Save(PlayerDataManager::PlayerDataKey, data_);
  if (!copy) return;
  // Told only once the save is written over, so that a kill before then leaves the telling to the next run. A copy
  // that was there already is one that the save was never written after, by a run that a kill cut short or by a write
  // of this run that failed, so nobody has been told of it yet.
  original_ = Original::WriteOver;
  Log::Warning("[PlayerDataManager] the save {}; it was {}kept as {}",
               isNewer ? "comes from a newer build" : "was read only in part", copy->isNew ? "" : "already ",
               copy->path);
  Notify(isNewer ? PlayerDataManager::SaveNotice::NewerKept : PlayerDataManager::SaveNotice::OriginalKept);
}

void OpenSave::Notify(PlayerDataManager::SaveNotice notice) const {
  if (!isClosing_) PlayerDataManager::SaveNotices().RaiseGuarded(notice);
}

void OpenSave::Update() {
  StartNewFocusDay();
  if (retryIn_) *retryIn_ -= Time::UnscaledDelta();
  if (retryIn_.value_or(0) <= 0) TryFlush();
}

void OpenSave::StartNewFocusDay() {
  const int today = PlayerFocusData::DateOf(Time::Now());
  for (PlayerFocusData* total : {&data_.pomodoroTimeData, &data_.stopwatchTimeData}) {
    if (total->date == today) continue;
    total->StartDay(today);
    MarkDirty();
  }
}

void OpenSave::TryFlush() {
  try {
    Flush();
  } catch (const std::exception&) {
    retryIn_ = kRetrySeconds;
  }
}
