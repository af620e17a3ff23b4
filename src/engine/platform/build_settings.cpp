/*
 * Parses the JSON file, checks its server address and resolves its certificate path before
 * returning the settings; `Load` leaves `Current` as it is.
 */
#include "engine/platform/build_settings.h"

#include <filesystem>

#include "engine/core/run_state.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/net/url.h"

BuildSettings& BuildSettings::Current() { return RunState<BuildSettings>(); }

BuildSettings BuildSettings::Load(const std::string& path) {
  try {
    auto settings = Json::Parse<BuildSettings>(Files::Read(path));
    if (const std::optional<Url> server = Url::Parse(settings.server_url);
        !settings.server_url.empty() && !(server && server->IsPrivate())) {
      throw std::runtime_error("cannot use the server_url of " + path +
                               ": it has to be https, or http to this machine");
    }
    // Joining keeps an absolute `ca_file` unchanged, while "certs/ca.pem" named in
    // "/opt/game/settings.json" becomes "/opt/game/certs/ca.pem".
    if (!settings.ca_file.empty()) settings.ca_file = std::filesystem::path(path).parent_path() / settings.ca_file;
    return settings;
  } catch (const JsonError& error) {
    throw std::runtime_error("cannot read " + path + ": " + error.what());
  }
}
