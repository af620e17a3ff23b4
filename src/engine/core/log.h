#pragma once

#include <fmt/core.h>

#include <string>

#include "engine/core/event.h"

enum class LogLevel { Info, Warning, Error, Exception };

/// The game's log. Main thread only.
namespace Log {

void Write(LogLevel level, const std::string& message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Raised for every line.
Event<LogLevel, const std::string&>& Written();

/// Warnings and errors always go to standard error. From now on every line also goes to this file, which is rotated.
void OpenFile(const std::string& path);

}  // namespace Log
