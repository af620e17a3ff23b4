/*
 * Answers from the script where it has something to say, and otherwise hands the call on to the
 * local sign-in.
 */
#include "support/scripted_sign_in.h"

Task<std::optional<TapTapAccount>> ScriptedSignIn::GetCurrentTapAccount() {
  if (script_.heldUnionId) co_return TapTapAccount{*script_.heldUnionId};
  co_return co_await LocalSignIn::GetCurrentTapAccount();
}

Task<> ScriptedSignIn::LoginWithScopes(std::vector<std::string> scopes) {
  // Counted before the answer is chosen, so cancelled and failed prompts count too.
  ++script_.loginPrompts;
  if (script_.login == SignInScript::Answer::Cancel) throw SignInCancelled();
  if (script_.login == SignInScript::Answer::Fail) throw std::runtime_error("the sign-in service is down");
  co_await LocalSignIn::LoginWithScopes(std::move(scopes));
}

void ScriptedSignIn::StartupCompliance(const std::string&) {
  ++script_.complianceChecks;
  if (script_.complianceCode) ReportCompliance(*script_.complianceCode);
}
