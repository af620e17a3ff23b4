#pragma once

#include <string>

#include "engine/core/task.h"

/// The check of age and play time that a player must pass before entering any mode.
///
/// A refusal shows a tip over whatever is on the screen. One that comes during play takes the pass away, so that the
/// next entry is checked again, and changes nothing else. A pass counts only while a check is waiting for it, and no
/// pass outlasts a logout.
namespace ComplianceManager {

void Init();

/// Tells whether the player with this id at the sign-in service has passed. It waits for as long as the service takes.
Task<bool> Compliance(std::string userId);
/// Ends the session, and with it the pass.
void Exit();

bool IsPassed();
bool IsStarted();

}  // namespace ComplianceManager
