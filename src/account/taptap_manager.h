#pragma once

#include "standins/taptap_sdk.h"

/// Sets up TapTap, or what stands in for it, with the credentials of the build settings.
namespace TapTapManager {

void Init();
/// Throws when this run has none.
TapTapSdk& Sdk();

}  // namespace TapTapManager
