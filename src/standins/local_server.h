#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"

/// The game's server for one machine: logins, cloud saves and analytics batches, over HTTP on a free loopback port.
///
/// It answers on threads of its own, which touch nothing of the game, and keeps all that it knows in one folder.
class LocalServer {
 public:
  /// In bytes. The analytics file starts afresh when a batch would take it past this size.
  static constexpr size_t kAnalyticsCap = 4 << 20;

  /// Listens from now until it is destroyed. Throws when there is no port to be had.
  LocalServer(const std::string& folder, Time::Date now);
  ~LocalServer();

  /// The origin, without a trailing slash.
  const std::string& Url() const;
  /// The server has no clock of its own, so that it always agrees with the game's about what has expired.
  void SetDate(Time::Date now);
  /// Why requests have failed on the server's side since the last call, oldest first, for the game's log. The client
  /// hears only a code.
  std::vector<std::string> TakeFaults();

 private:
  class Service;
  std::unique_ptr<Service> service_;
};
