#pragma once

#include <filesystem>
#include <string>

#include "engine/core/event.h"

/// The running program as the system sees it.
namespace Application {

/// Three numbers, such as "1.0.0".
std::string Version();
std::string Platform();

/// Where saves and the log live. It is set before the game starts.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);
std::filesystem::path ExecutableFolder();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Raised with true when the game goes to the background, and with false when it returns.
Event<bool>& PauseChanged();
/// Raised once before the game ends, while everything is still there.
Event<>& Quitting();

}  // namespace Application
