#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// Asked in every frame of a request, which ends as "cancelled" once it says yes. An empty one never does.
using Cancellation = std::function<bool()>;

struct HttpProgress;
/// Where an upload or a download shows a caller how far it has come, in each frame. It may be empty.
using TransferProgress = std::shared_ptr<HttpProgress>;

/// Why a call to the server has failed. It converts to the result of any call.
struct ApiFailure {
  std::string code;
  std::string message;
};

/// The outcome of a call to the server.
template <class T>
struct ApiResult {
  static ApiResult Success(std::optional<T> data) { return ApiResult(std::move(data)); }
  static ApiResult Fail(std::string code, std::string msg) { return ApiFailure{std::move(code), std::move(msg)}; }

  ApiResult(ApiFailure failure) : ErrorCode(std::move(failure.code)), Message(std::move(failure.message)) {}
  ApiFailure Failure() const { return {ErrorCode, Message}; }

  bool Ok = false;
  /// Even a success may have none.
  std::optional<T> Data;
  std::string ErrorCode;
  std::string Message;

 private:
  explicit ApiResult(std::optional<T> data) : Ok(true), Data(std::move(data)) {}
};
