/*
 * Fills the SDK's options from the build settings and gives access to the instance held by
 * SignInServices.
 */
#include "account/taptap_manager.h"

#include "engine/platform/build_settings.h"
#include "standins/sign_in_services.h"

namespace TapTapManager {

void Init() {
  const BuildSettings& settings = BuildSettings::Current();
  // Goes through Sdk(), so a missing instance throws here; StartAccountServices fills that slot
  // before it calls Init.
  Sdk().Init({.clientId = settings.taptap_client_id,
              .clientToken = settings.taptap_client_token,
              .enableLog = true,
              .screenOrientation = 0,
              .region = "CN",
              .preferredLanguage = "zh_Hans"},
             {.showSwitchAccount = false, .useAgeRange = false});
}

TapTapSdk& Sdk() {
  if (!SignInServices::Current().tapTap) throw std::logic_error("the account services have not been started");
  return *SignInServices::Current().tapTap;
}

}  // namespace TapTapManager
