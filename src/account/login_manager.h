#pragma once

#include <string>

#include "engine/core/observable.h"
#include "engine/core/task.h"
#include "foundation/enums.h"

/// Signs the player in, first with a sign-in service and then at the game's server, and holds both states.
///
/// The type and the id are set before the first state turns to logged in, and cleared before it turns back. The
/// server's state is logged in only while the first one is.
namespace LoginManager {

void Init();

ELoginType LoginType();
/// The player's id at the sign-in service. It is all that a login takes: never log it.
const std::string& ThirdPartyId();
Observable<ELoginState>& ThirdPartyLoginState();
Observable<ELoginState>& ServerLoginState();
bool IsSignedIn();
bool HasServerLogin();

/// Tells whether the server has accepted the login. Changing to another type takes a logout first.
Task<bool> Login(ELoginType eLoginType);
/// Restores the last login without asking the player or the server. Tells whether both states are logged in now.
Task<bool> TryLoginSlient();
/// Does nothing while nobody is signed in.
void LogOut();

}  // namespace LoginManager
