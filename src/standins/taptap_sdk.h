#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/task.h"

struct TapTapSdkOptions {
  std::string clientId;
  std::string clientToken;
  bool enableLog = false;
  int screenOrientation = 0;
  std::string region;
  std::string preferredLanguage;
};

struct TapTapComplianceOption {
  bool showSwitchAccount = false;
  bool useAgeRange = false;
};

struct TapTapAccount {
  std::string unionId;
};

/// Ends a sign-in that the player has backed out of.
struct SignInCancelled : std::runtime_error {
  SignInCancelled() : runtime_error("the sign-in was cancelled") {}
};

/// The sign-in's own record on this device cannot be read. Trying again cannot help until it is mended, and it is left
/// as it is, since it leads to the player's save.
struct SignInFileUnreadable : std::runtime_error {
  /// The message names the file, for the log.
  explicit SignInFileUnreadable(const std::string& message) : runtime_error(message) {}
};

/// What the game asks of TapTap: who is playing, and whether they may. Every answer arrives on the main thread.
class TapTapSdk {
 public:
  using ComplianceCallback = std::function<void(int code, const std::string& message)>;

  /// The one compliance code that lets a player in.
  static constexpr int kCompliancePassed = 500;

  virtual ~TapTapSdk() = default;

  virtual void Init(const TapTapSdkOptions& options, const TapTapComplianceOption& complianceOption) = 0;

  /// Nothing while nobody is signed in.
  virtual Task<std::optional<TapTapAccount>> GetCurrentTapAccount() = 0;
  /// Asks the player to sign in. Throws `SignInCancelled` when they decline.
  virtual Task<> LoginWithScopes(std::vector<std::string> scopes) = 0;
  virtual void Logout() = 0;

  /// The callback hears the outcome of each check, and may be called again during play, as when time runs out.
  virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
  virtual void StartupCompliance(const std::string& userId) = 0;
  virtual void ExitCompliance() = 0;
};
