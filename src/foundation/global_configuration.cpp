/*
 * Gives access to one flag of the run and to two texts of the build settings.
 */
#include "foundation/global_configuration.h"

#include "engine/core/run_state.h"
#include "engine/platform/build_settings.h"

namespace GlobalConfiguration {
namespace {
struct State {
  bool inGameGMUnlocked = false;
};
}  // namespace

// Callers set the flag through this reference; it starts false.
bool& InGameGMUnlocked() { return RunState<State>().inGameGMUnlocked; }
const std::string& SurveyUrl() { return BuildSettings::Current().survey_url; }
const std::string& QQ() { return BuildSettings::Current().qq_group; }

}  // namespace GlobalConfiguration
