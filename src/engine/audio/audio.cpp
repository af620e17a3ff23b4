/*
 * Plays music and effects through SDL_mixer and keeps the state of sound whether or not a device
 * is open. The calls that play something look up the file first and stop there if it is missing;
 * otherwise they pass it to the `Device`, if there is one, and raise their event last. Volumes are
 * kept in `AudioState` and handed to the device both when they change and when it is opened.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace {

/// The open sound device and what has been loaded for it. Music is streamed; effects are kept once heard.
class Device {
 public:
  /// Null when there is none.
  static std::unique_ptr<Device> Open() {
    constexpr int kRate = 44100, kBufferFrames = 1024, kEffectsAtOnce = 16;
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
      Log::Info("No sound device, so the game is silent: {}", SDL_GetError());
      // SDL's audio had started and only the mixer failed, so the start is undone here.
      if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    Mix_AllocateChannels(kEffectsAtOnce);
    return std::make_unique<Device>();
  }

  ~Device() {
    // Music and effects are freed while the mixer is still open, because they must not outlive
    // `Mix_CloseAudio`.
    StopMusic();
    effects_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayMusic(const std::filesystem::path& file, bool loop) {
    StopMusic();
    music_.reset(Mix_LoadMUS(file.c_str()));
    if (!music_ || Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) WarnUnplayable(file);
  }

  void StopMusic() { music_.reset(); }

  void PlaySound(const std::filesystem::path& file) {
    // A file that fails to load leaves an empty entry, so the next request tries it again.
    auto& effect = effects_[file];
    if (!effect) effect.reset(Mix_LoadWAV(file.c_str()));
    if (!effect) return WarnUnplayable(file);
    // With every channel busy, one more effect would not be heard anyway.
    Mix_PlayChannel(kAnyChannel, effect.get(), 0);
  }

  void SetVolumes(float music, float effects) {
    Mix_VolumeMusic(static_cast<int>(std::lround(music * MIX_MAX_VOLUME)));
    Mix_Volume(kAnyChannel, static_cast<int>(std::lround(effects * MIX_MAX_VOLUME)));
  }

 private:
  // SDL_mixer takes this as the first free channel when playing and as all channels when setting a
  // volume.
  static constexpr int kAnyChannel = -1;

  /// Freeing also stops what is playing.
  struct Free {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(Mix_Chunk* effect) const { Mix_FreeChunk(effect); }
  };

  static void WarnUnplayable(const std::filesystem::path& file) {
    Log::Warning("Cannot play {}: {}", file.string(), Mix_GetError());
  }

  std::unique_ptr<Mix_Music, Free> music_;
  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, Free>> effects_;
};

struct AudioState {
  std::unique_ptr<Device> device;
  std::string music;
  float musicVolume = 1, soundVolume = 1;
  Event<const std::string&> musicStarted, soundPlayed;
};

AudioState& State() { return RunState<AudioState>(); }

void ApplyVolumes() {
  if (State().device) State().device->SetVolumes(State().musicVolume, State().soundVolume);
}

}  // namespace

namespace Audio {

bool OpenDevice() {
  // A second call keeps the device that is already open. Volumes set during silence reach a new
  // one right after this.
  if (!State().device) State().device = Device::Open();
  ApplyVolumes();
  return State().device != nullptr;
}

void PlayMusic(const std::string& name, bool loop) {
  auto file = Bundles::PathOf("music", name, ".wav");
  // The bundle `music` is searched first, so it wins when both hold the name.
  if (!file) file = Bundles::PathOf("levelbgm", name, ".wav");
  if (!file) return Log::Warning("There is no music named '{}'", name);
  // Recorded even if the device is missing or cannot play the file. A track that ends by itself
  // keeps its name here.
  State().music = name;
  if (State().device) State().device->PlayMusic(*file, loop);
  State().musicStarted.Raise(name);
}

void StopMusic() {
  State().music.clear();
  if (State().device) State().device->StopMusic();
}

const std::string& CurrentMusic() { return State().music; }

void PlaySound(const std::string& name) {
  const auto file = Bundles::PathOf("soundeffect", name, ".wav");
  if (!file) return Log::Warning("There is no sound effect named '{}'", name);
  if (State().device) State().device->PlaySound(*file);
  State().soundPlayed.Raise(name);
}

float MusicVolume() { return State().musicVolume; }

void SetMusicVolume(float volume) {
  State().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

float SoundVolume() { return State().soundVolume; }

void SetSoundVolume(float volume) {
  State().soundVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

Event<const std::string&>& MusicStarted() { return State().musicStarted; }
Event<const std::string&>& SoundPlayed() { return State().soundPlayed; }

}  // namespace Audio
