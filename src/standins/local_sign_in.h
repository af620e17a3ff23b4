#pragma once

#include "standins/taptap_sdk.h"

/// Stands in for TapTap on one machine. It asks nothing and lets everybody play: it is no age check.
///
/// Each account name gets a random id, kept in the data folder. One name at a time is signed in, across restarts.
class LocalSignIn : public TapTapSdk {
 public:
  explicit LocalSignIn(std::string accountName) : accountName_(std::move(accountName)) {}

  void Init(const TapTapSdkOptions&, const TapTapComplianceOption&) override {}

  Task<std::optional<TapTapAccount>> GetCurrentTapAccount() override;
  Task<> LoginWithScopes(std::vector<std::string> scopes) override;
  void Logout() override;

  void RegisterComplianceCallback(ComplianceCallback callback) override { onCompliance_ = std::move(callback); }
  void StartupCompliance(const std::string&) override { ReportCompliance(kCompliancePassed); }
  void ExitCompliance() override {}

  void ReportCompliance(int code) const;

 private:
  std::string accountName_;
  ComplianceCallback onCompliance_;
};
