#pragma once

#include <string>

#include "engine/core/event.h"

/// One piece of music at a time, and sound effects over it.
///
/// Until a device is open, and where there is none, everything behaves the same in silence. A name that no bundle
/// holds is logged as a warning and changes nothing.
namespace Audio {

/// Makes the rest of this run audible. False when there is no device.
bool OpenDevice();

/// Starts a track of the bundle "music" or "levelbgm" from its beginning, even the one that is playing.
void PlayMusic(const std::string& name, bool loop = true);
void StopMusic();
/// The track last started, or empty once it is stopped.
const std::string& CurrentMusic();

/// Plays an effect of the bundle "soundeffect" once.
void PlaySound(const std::string& name);

/// Volumes run from 0 to 1, start at 1 and also apply to what is already playing.
float MusicVolume();
void SetMusicVolume(float volume);
float SoundVolume();
void SetSoundVolume(float volume);

/// Raised with the name of each track or effect as it starts, audibly or not.
Event<const std::string&>& MusicStarted();
Event<const std::string&>& SoundPlayed();

}  // namespace Audio
