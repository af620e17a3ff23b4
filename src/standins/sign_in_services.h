#pragma once

#include <memory>

#include "engine/core/run_state.h"
#include "standins/apple_auth_manager.h"
#include "standins/taptap_sdk.h"

/// The sign-in services of this run. A port, or a test, puts its own here before the game starts.
struct SignInServices {
  static SignInServices& Current() { return RunState<SignInServices>(); }

  /// Left empty, it becomes the local sign-in when the game starts.
  std::unique_ptr<TapTapSdk> tapTap;
  /// Empty where the platform has no Sign in with Apple, as on the desktop.
  std::unique_ptr<AppleAuthManager> apple;
};
