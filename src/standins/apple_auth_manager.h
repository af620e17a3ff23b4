#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/task.h"

struct AppleCredential {
  enum class Kind { AppleId, Password, Other };

  Kind kind = Kind::AppleId;
  std::string user;
};

enum class AppleCredentialState { Authorized, Revoked, NotFound, Transferred };

/// Its message is the name of the authorisation error's code.
struct AppleAuthError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// What the game asks of Sign in with Apple. Each request that fails throws `AppleAuthError`.
class AppleAuthManager {
 public:
  virtual ~AppleAuthManager() = default;

  /// Signs in with a credential that the device already holds.
  virtual Task<AppleCredential> QuickLogin() = 0;
  /// Asks the player to sign in, and for their full name and e-mail address.
  virtual Task<AppleCredential> LoginWithAppleId() = 0;
  virtual Task<AppleCredentialState> GetCredentialState(std::string userId) = 0;
  /// Once a frame, to deliver the answers.
  virtual void Update() = 0;
};
