#pragma once

#include <string>

/// Starts the account cache, the sign-in, the compliance check and the logins, in that order. Where the platform has no
/// sign-in or the build settings name no server, the local ones take their place; `localAccount` is who signs in there.
void StartAccountServices(const std::string& localAccount);
