/*
 * Implements the clipboard, the page opener and the vibration over one shared `Services` object.
 * Its `connected` flag decides whether calls go on to SDL; the events are raised either way. Web
 * addresses and local files are checked separately, then both pass through `OpenUrl`.
 */
#include "engine/platform/services.h"

#include <SDL.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/net/url.h"

namespace {

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
// The system hands a page to this program, and reports success whether it exists or not.
constexpr std::string_view kOpener = "xdg-open";
#else
constexpr std::string_view kOpener;
#endif
// Where programs are looked for when the PATH is not set.
constexpr std::string_view kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

constexpr float kPopStrength = 0.5f;
constexpr int kPopMilliseconds = 20;

struct Services {
  // Once the haptic subsystem has been shut down, SDL has already closed the device, so closing it
  // again here would touch freed memory.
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

// Letters, digits, "-._~" and the separators stay; every other byte of the path becomes %XX.
std::string FileUrl(const std::filesystem::path& file) {
  const std::string path = file.generic_string();
  std::string url = path.starts_with('/') ? "file://" : "file:///";
  // Works byte by byte, so a space becomes %20 and a UTF-8 "é" becomes %C3%A9. The cast to
  // unsigned keeps bytes above 7F from being formatted as negative numbers.
  for (const char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    url += plain || std::string_view("-._~/:").find(c) != std::string_view::npos
               ? std::string(1, c)
               : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return url;
}

/// Whether the program is an executable file in one of the PATH's folders, as the system would find it.
bool IsOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : kDefaultPath;
  while (true) {
    // Without a further colon `find` gives npos, which `min` turns into the rest of the string.
    // "/a::/b" yields "/a", an empty entry that stands for the current folder, and "/b".
    const size_t end = std::min(folders.find(':'), folders.size());
    const std::string folder(folders.substr(0, end));
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
    std::error_code error;
    // Folders can carry the execute permission too, so `access` alone would accept a folder of
    // that name.
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return true;
    if (end == folders.size()) return false;
    folders.remove_prefix(end + 1);
  }
}

bool OpenUrl(const std::string& url) {
  // This check comes before the one for `connected`, so a missing opener refuses the page in
  // either state.
  if (const std::string_view opener = Browser::OpenerProgram(); !opener.empty() && !IsOnPath(opener)) {
    Log::Warning("[Browser] no {} on the PATH to open web pages with; open this address by hand: {}", opener, url);
    return false;
  }
  if (State().connected && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("[Browser] cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  State().opened.Raise(url);
  return true;
}

}  // namespace

void ConnectSystemServices() { State().connected = true; }

std::string Clipboard::Text() {
  if (!State().connected) return State().clipboard;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
  // The copy is kept even when connected, but `Text` then asks the system, where another program
  // may have replaced it.
  State().clipboard = text;
  if (State().connected && SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("[Clipboard] {}", SDL_GetError());
}

bool Browser::Open(const std::string& url) {
  if (!Url::Parse(url)) {
    Log::Warning("[Browser] not a web address: \"{}\"", url);
    return false;
  }
  return OpenUrl(url);
}

bool Browser::OpenFile(const std::filesystem::path& file) {
  std::error_code error;
  // Makes the path absolute, as a file address needs, and resolves links; it reports an error when
  // nothing exists there.
  const std::filesystem::path whole = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(whole, error)) {
    Log::Warning("[Browser] no such file: \"{}\"", file.string());
    return false;
  }
  return OpenUrl(FileUrl(whole));
}

Event<const std::string&>& Browser::Opened() { return State().opened; }

std::string_view Browser::OpenerProgram() { return kOpener; }

void Haptics::Init() {
  Services& state = State();
  // The order matters: nothing touches SDL before the services are connected, and a second call
  // stops at the open device.
  if (!state.connected || state.vibrator || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  state.vibrator = SDL_HapticOpen(0);
  if (state.vibrator) SDL_HapticRumbleInit(state.vibrator);
}

void Haptics::Pop() {
  if (State().vibrator) SDL_HapticRumblePlay(State().vibrator, kPopStrength, kPopMilliseconds);
  State().popped.Raise();
}

Event<>& Haptics::Popped() { return State().popped; }
