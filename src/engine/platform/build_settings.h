#pragma once

#include <string>

#include "engine/io/json_fields.h"

/// What differs from one distribution of the game to the next. Every key of its JSON file is optional, and with none
/// set the game is complete on one machine.
struct BuildSettings {
  /// Those of this run, empty until they are assigned.
  static BuildSettings& Current();
  /// Throws an error that names the file, also for a `server_url` that is neither https nor http to this machine. A
  /// relative `ca_file` is taken from the file's folder.
  static BuildSettings Load(const std::string& path);

  std::string server_url;
  /// Certificates that are trusted in place of the system's.
  std::string ca_file;
  std::string analytics_host;
  std::string analytics_key;
  std::string taptap_client_id;
  std::string taptap_client_token;
  std::string account_cache_password;
  std::string survey_url;
  std::string site_url;
  std::string qq_group;

  JSON_FIELDS(server_url, ca_file, analytics_host, analytics_key, taptap_client_id, taptap_client_token,
              account_cache_password, survey_url, site_url, qq_group)
};
