/*
 * Opens SDL video, a window and an OpenGL ES 3 context as one device, kept in a slot of the run
 * state. `Get` fills an empty slot with a hidden off-screen device, so `OpenWindow` has to be
 * called before anything asks for one. Both go through `StartVideo` and then `CreateContext`,
 * which makes the renderer last.
 */
#include "engine/graphics/device.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/run_state.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/screen.h"

namespace {

constexpr const char* kNoDisplay = "there is no display to open a window on";

struct DeviceSlot {
  std::unique_ptr<Device> device;
};

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

/// SDL falls back on a driver that shows nothing. That is a missing display, unless the player chose the driver.
bool HasDisplay() {
  // Needs video to be started, since SDL returns null for the driver before that and a string_view
  // cannot be made from null.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

Vec2Int SizeForDisplay() {
  constexpr float kShareOfHeight = 0.9f;  // leaves room for the title bar
  // These bounds stay in use when SDL cannot report those of the display.
  SDL_Rect usable{0, 0, 1920, 1080};
  SDL_GetDisplayUsableBounds(0, &usable);
  const Vec2 scales = Vec2(usable.w, usable.h * kShareOfHeight) / Screen::kReferenceSize;
  // The smaller scale keeps the proportions, and the 1 keeps the window from growing past the
  // reference size. Scales of 0.8 and 0.5 give 0.5, while 3 and 1.4 give 1.
  return glm::round(Screen::kReferenceSize * std::min({scales.x, scales.y, 1.0f}));
}

/// Drivers lose what they have cached when they are unloaded, so a process that opens one device after another would
/// leak a little with each. Which libraries make up the driver is not known, so all that are loaded now stay.
void KeepDriverLoaded() {
  std::vector<std::string> libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
      },
      &libraries);
  // RTLD_NOLOAD loads nothing new. It only lets RTLD_NODELETE be added to a library that is
  // already there.
  for (const std::string& name : libraries) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

Device& Device::Get() {
  std::unique_ptr<Device>& open = RunState<DeviceSlot>().device;
  if (open) return *open;

  // Goes into the slot only once it is complete. If a step throws, the destructor frees what was
  // made and the slot stays empty.
  std::unique_ptr<Device> device(new Device());
  // The override priority outranks an SDL_VIDEODRIVER set in the environment.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  device->StartVideo("cannot draw off screen");
  device->CreateContext("", {1, 1}, SDL_WINDOW_HIDDEN);
  open = std::move(device);
  return *open;
}

Device& Device::OpenWindow(const std::string& title, std::optional<Vec2Int> size) {
  std::unique_ptr<Device>& open = RunState<DeviceSlot>().device;
  if (open) throw std::logic_error("the window must open before anything is drawn");

  std::unique_ptr<Device> device(new Device());
  // Takes back the off-screen override that an earlier `Get` in this process may have left.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  device->StartVideo(kNoDisplay);
  if (!HasDisplay()) throw std::runtime_error(kNoDisplay);
  device->CreateContext(title, size.value_or(SizeForDisplay()), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  open = std::move(device);
  return *open;
}

Device::~Device() {
  // The renderer goes while its context still exists, then the context before its window. The
  // checks let a half-opened device be destroyed too.
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Device::StartVideo(const char* failure) {
  // Has to precede the start of video, or SDL would turn SIGINT and SIGTERM into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(failure);
  videoStarted_ = true;
}

void Device::CreateContext(const std::string& title, Vec2Int size, unsigned windowFlags) {
  // SDL reads these attributes when it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);

  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             windowFlags | SDL_WINDOW_OPENGL);
  if (!window_) Fail("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) Fail("cannot draw with OpenGL ES 3");
  KeepDriverLoaded();
  renderer_ = std::make_unique<Renderer>();
}
