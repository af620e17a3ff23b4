#include "foundation/open_save.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"

namespace {
constexpr double kRetrySeconds = 1;
}

OpenSave::OpenSave(SaveFile file, PlayerGameData data) : file_(std::move(file)), data_(std::move(data)) {
  Time::EveryFrame().Register(this, [this] { Update(); });
  Application::Quitting().Register(this, [this] { TryFlush(); });
  Application::PauseChanged().Register(this, [this](bool paused) {
    if (paused) TryFlush();
  });
}

OpenSave::~OpenSave() { TryFlush(); }

void OpenSave::Flush() {
  if (!isDirty_) return;
  file_.Save(PlayerDataManager::PlayerDataKey, data_);
  isDirty_ = false;
  retryIn_.reset();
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
    *total = PlayerFocusData::Of(today);
    MarkDirty();
  }
}

void OpenSave::TryFlush() {
  try {
    Flush();
  } catch (const std::exception& error) {
    if (!retryIn_) Log::Error("[PlayerDataManager] the save could not be written: {}", error.what());
    retryIn_ = kRetrySeconds;
  }
}
