#pragma once

#include "account/api_result.h"
#include "engine/core/task.h"
#include "engine/io/bytes.h"
#include "engine/io/json.h"
#include "engine/net/http.h"
#include "standins/api_records.h"

// The lowest layer of the server's client: it sends one request and opens the envelope of its answer. It never retries
// and knows nothing of the account. It logs no subject, token or download address.
namespace NetworkManager {

/// An opened envelope, whose data has yet to be read as a record.
using Answer = ApiResult<JsonValue>;

/// How long a small request may take, and a call that stands for one in all: its refreshes, the request and its retry.
inline constexpr std::chrono::seconds kLongestRequest{30};

/// How long an upload or a download of a save may take in all, as long as it keeps moving. The largest pack, a little
/// over 32 MiB, comes through within it at 9.3 KB/s, as a weak mobile link gives. The player may stop it before.
inline constexpr std::chrono::hours kLongestTransfer{1};

/// The `server_url` of the build settings, without a trailing slash.
std::string BaseUrl();
/// A request to the server, or to an address that it gave. Unless the server is on this machine, the request may not
/// be led to plain http or to this machine.
HttpRequest RequestTo(std::string method, std::string url, Cancellation ct);

/// A GET has no body; any other method sends `jsonBody`, or "{}". An empty token is not sent.
Task<Answer> SendOnceAsync(std::string method, std::string path, std::string jsonBody, std::string accessToken,
                           Cancellation ct = {}, std::chrono::milliseconds timeLimit = kLongestRequest);
/// The pack is shared, since a retry sends it again. `headers` go with it, beside the token.
Task<Answer> SendMultipartOnceAsync(std::string path, std::shared_ptr<const Bytes> data, std::string fileName,
                                    SaveMetadata metadata, std::string accessToken, Cancellation ct = {},
                                    TransferProgress progress = {}, std::vector<HttpHeader> headers = {});

/// The server's JSON for a value, in which a text left empty is null.
JsonValue WithEmptyTextsAsNull(const JsonValue& json);
template <class T>
std::string WriteBody(const T& record) {
  return WithEmptyTextsAsNull(JsonValue::Parse(Json::Write(record))).Dump();
}

/// Opens the body of an answer whose status is a success.
Answer ParseEnvelope(const Bytes& body);
/// The error that the body of a refusal names, or else `fallback`.
ApiFailure ParseErrorEnvelope(const Bytes& body, ApiFailure fallback);
/// A body with its secrets masked. In anything but a JSON object they cannot be told from the rest: that gives its
/// size.
std::string Loggable(const Bytes& body);

ApiFailure Malformed();
ApiFailure Cancelled();
/// As a request fails that has run out of its time.
ApiFailure TimedOut();
/// Named after the status, which is 0 when no answer came.
ApiFailure HttpFailure(const HttpResponse& response);

template <class T>
bool IsUnauthorized(const ApiResult<T>& r) {
  return !r.Ok && (r.ErrorCode == ApiError::kUnauthorized || r.ErrorCode == "http_401");
}

template <class T>
ApiResult<T> Decode(const Answer& answer) {
  if (!answer.Ok) return answer.Failure();
  try {
    return ApiResult<T>::Success(Json::Read<std::optional<T>>(answer.Data.value_or(JsonValue())));
  } catch (const JsonError& error) {
    return ApiResult<T>::Fail("parse_error", error.what());
  }
}

}  // namespace NetworkManager
