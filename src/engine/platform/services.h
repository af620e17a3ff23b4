#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/event.h"

/// Hands the clipboard, the browser and the haptics below to the real system for the rest of the run. Only `main` calls
/// it: until then they stay inside the process, where a test can watch them.
void ConnectSystemServices();

namespace Clipboard {
std::string Text();
void SetText(const std::string& text);
}  // namespace Clipboard

namespace Browser {
/// Anything but an http or https address is refused with a warning. Tells whether the page was opened.
///
/// Where the system hands pages to a program of its own, a page is refused when that program is not on the PATH: the
/// system would report success and show nothing. The address is logged, so that it can be opened by hand.
bool Open(const std::string& url);
/// A page that came with the program, opened by its file:// address. Anything but an existing file is refused.
bool OpenFile(const std::filesystem::path& file);
Event<const std::string&>& Opened();
/// The program through which the system opens pages, such as "xdg-open"; empty where the system needs none.
std::string_view OpenerProgram();
}  // namespace Browser

namespace Haptics {
/// Looks for a device that can vibrate. There need not be one.
void Init();
/// One short vibration.
void Pop();
Event<>& Popped();
}  // namespace Haptics
