#pragma once

#include "standins/local_sign_in.h"

/// What the sign-in service answers in a test. It can be changed at any time, and lasts across restarts.
struct SignInScript {
  enum class Answer { Accept, Cancel, Fail };

  Answer login = Answer::Accept;
  /// Left empty, the check stays unanswered until the test calls `ReportCompliance`.
  std::optional<int> complianceCode = TapTapSdk::kCompliancePassed;
  /// When set, the service holds this account, whoever signed in.
  std::optional<std::string> heldUnionId;

  /// How often the player has been asked to sign in, and has been checked.
  int loginPrompts = 0;
  int complianceChecks = 0;
};

/// The local sign-in, with the answers of a script.
class ScriptedSignIn : public LocalSignIn {
 public:
  ScriptedSignIn(std::string accountName, SignInScript& script)
      : LocalSignIn(std::move(accountName)), script_(script) {}

  Task<std::optional<TapTapAccount>> GetCurrentTapAccount() override;
  Task<> LoginWithScopes(std::vector<std::string> scopes) override;
  void StartupCompliance(const std::string& userId) override;

 private:
  SignInScript& script_;
};
