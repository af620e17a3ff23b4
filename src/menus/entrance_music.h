#pragma once

#include "engine/audio/audio.h"

inline constexpr const char* kEntranceMusic = "BGM_Entrance";

/// Starts the menus' music, or lets it go on when it is playing.
inline void KeepEntranceMusicPlaying() {
  if (Audio::CurrentMusic() != kEntranceMusic) Audio::PlayMusic(kEntranceMusic);
}
