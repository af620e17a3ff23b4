#pragma once

#include <optional>
#include <string>

/// Where a web address leads, as the HTTP client itself reads it.
struct Url {
  /// Nothing unless the text is a whole http or https address.
  static std::optional<Url> Parse(const std::string& text);

  /// Whether the host is this machine, by name or by any of its address forms. A name that the name service maps
  /// to this machine is not seen.
  bool IsLoopback() const;
  /// Whether nobody on the network can read along: https, or http that stays on this machine.
  bool IsPrivate() const { return scheme == "https" || IsLoopback(); }
  /// Whether both name the same server.
  bool operator==(const Url&) const = default;

  std::string scheme;
  std::string host;
  std::string port;
};
