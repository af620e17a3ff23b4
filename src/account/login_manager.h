#pragma once

#include <string>

#include "account/api_result.h"
#include "engine/core/observable.h"
#include "engine/core/task.h"
#include "foundation/enums.h"

/// Signs the player in, first with a sign-in service and then at the game's server, and holds both states.
///
/// The type and the id are set before the first state turns to logged in, and cleared before it turns back. The
/// server's state is logged in only while the first one is.
namespace LoginManager {

/// Why the last `Login` let nobody in, for the player to be told.
enum class LoginFailure {
  None,
  /// The player backed out of the sign-in, or gave up waiting for the server.
  Cancelled,
  /// The sign-in service said no, or failed.
  SignIn,
  /// The sign-in's own file on this device cannot be read: no retry helps until it is mended.
  SignInFile,
  /// The data folder could not be written.
  Storage,
  /// No whole answer came from the server: it cannot be reached, or it is too slow, or says too much.
  Connection,
  /// The server failed on its side.
  Server,
  /// A file of the server's own cannot be read: no retry helps until it is mended.
  ServerFile,
  /// The server's answer cannot be used.
  Answer,
  /// The server refused the login.
  Refused,
};

void Init();

ELoginType LoginType();
/// The player's id at the sign-in service. It is all that a login takes: never log it.
const std::string& ThirdPartyId();
Observable<ELoginState>& ThirdPartyLoginState();
Observable<ELoginState>& ServerLoginState();
bool IsSignedIn();
bool HasServerLogin();

/// Tells whether the server has accepted the login. Changing to another type takes a logout first.
///
/// Once `ct` says so, the login ends as `Cancelled` and changes no state that it has not changed already: the sign-in
/// may have succeeded, and the caller logs out to leave no half of a login.
Task<bool> Login(ELoginType eLoginType, Cancellation ct = {});
LoginFailure LastLoginFailure();
/// The server's code for the last failed login, or empty when the server was not asked.
const std::string& LastLoginErrorCode();
/// Restores the last login without asking the player or the server. Tells whether both states are logged in now.
/// When the stored server login has run out, `TakeExpiredLogin` says so once.
Task<bool> TryLoginSlient();
/// Does nothing while nobody is signed in.
void LogOut();
/// The same, unasked, because the server login has run out and cannot be renewed.
void LogOutExpired();
/// Whether the server login has run out since the last call: by `LogOutExpired`, or because the login that
/// `TryLoginSlient` restored had run out already. For the home screen to say so; only the first call after it tells.
bool TakeExpiredLogin();

}  // namespace LoginManager
