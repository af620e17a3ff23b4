#include "engine/platform/build_settings.h"

#include <filesystem>

#include "engine/core/run_state.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

BuildSettings& BuildSettings::Current() { return RunState<BuildSettings>(); }

BuildSettings BuildSettings::Load(const std::string& path) {
  try {
    auto settings = Json::Parse<BuildSettings>(Files::Read(path));
    if (!settings.ca_file.empty()) settings.ca_file = std::filesystem::path(path).parent_path() / settings.ca_file;
    return settings;
  } catch (const JsonError& error) {
    throw std::runtime_error("cannot read " + path + ": " + error.what());
  }
}
