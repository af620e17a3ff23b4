#include "engine/platform/services.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/net/url.h"

namespace {

constexpr float kPopStrength = 0.5f;
constexpr int kPopMilliseconds = 20;

struct Services {
  ~Services() {
    if (vibrator && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(vibrator);
  }

  bool connected = false;
  std::string clipboard;
  SDL_Haptic* vibrator = nullptr;
  Event<const std::string&> opened;
  Event<> popped;
};

Services& State() { return RunState<Services>(); }

}  // namespace

void ConnectSystemServices() { State().connected = true; }

std::string Clipboard::Text() {
  if (!State().connected) return State().clipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  State().clipboard = text;
  if (State().connected && SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("[Clipboard] {}", SDL_GetError());
}

bool Browser::Open(const std::string& url) {
  if (!Url::Parse(url)) {
    Log::Warning("[Browser] not a web address: \"{}\"", url);
    return false;
  }
  if (State().connected && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("[Browser] cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  State().opened.Raise(url);
  return true;
}

Event<const std::string&>& Browser::Opened() { return State().opened; }

void Haptics::Init() {
  Services& state = State();
  if (!state.connected || state.vibrator || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  state.vibrator = SDL_HapticOpen(0);
  if (state.vibrator) SDL_HapticRumbleInit(state.vibrator);
}

void Haptics::Pop() {
  if (State().vibrator) SDL_HapticRumblePlay(State().vibrator, kPopStrength, kPopMilliseconds);
  State().popped.Raise();
}

Event<>& Haptics::Popped() { return State().popped; }
