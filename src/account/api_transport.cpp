/*
 * Sends single HTTP requests to the game's server and turns each reply into an `Answer`. Both
 * senders build on `RequestTo`, add the token and hand over to `SendAndParseAsync`, which opens a
 * success with `ParseEnvelope` and a refusal with `ParseErrorEnvelope`. Standard exceptions on the
 * way become a "network_error", so callers look at the result's code. No state is kept between
 * requests; secrets are masked on a copy of the JSON, made only for the log.
 */
#include "account/api_transport.h"

#include <optional>

#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/platform/build_settings.h"

namespace NetworkManager {
namespace {

constexpr int kFirstErrorStatus = 400;

/// Whether a request to this endpoint and its answer are made of secrets, so that neither is logged.
bool CarriesTokens(const std::string& url) {
  // Compared by its ending, because the url has the base address in front of the path.
  return url.ends_with(ApiPath::kTapTapLogin) || url.ends_with(ApiPath::kAppleLogin) ||
         url.ends_with(ApiPath::kRefresh);
}

/// The message of an error counts as secret, since a server may quote the request in it.
bool IsSecret(const std::string& key) {
  // The search finds "token" anywhere in a key, so "access_token" and "refresh_token" both match,
  // while "access_expires_at" does not.
  return key == "subject" || key == "download_url" || key == "message" || key.find("token") != std::string::npos;
}

/// The tree again, with each value that `replace` gives a replacement for replaced and the rest gone through. The key
/// is a member's, or empty for the root and an element of a list.
template <class Replace>
JsonValue Rebuilt(const JsonValue& json, const Replace& replace, const std::string& key = "") {
  // Asked before going deeper, so a replaced object or list goes as a whole: under the key
  // "token", ["a", "b"] becomes "***" although its elements have no key.
  if (std::optional<JsonValue> replaced = replace(key, json)) return *std::move(replaced);
  if (const JsonObject* object = json.As<JsonObject>()) {
    JsonObject members;
    for (const JsonMember& member : *object)
      members.push_back({member.key, Rebuilt(member.value, replace, member.key), member.keyText});
    return members;
  }
  if (const JsonArray* array = json.As<JsonArray>()) {
    JsonArray elements;
    for (const JsonValue& element : *array) elements.push_back(Rebuilt(element, replace));
    return elements;
  }
  return json;
}

JsonValue WithoutSecrets(const JsonValue& json) {
  return Rebuilt(json, [](const std::string& key, const JsonValue&) {
    return IsSecret(key) ? std::optional<JsonValue>("***") : std::nullopt;
  });
}

std::string SizeOf(const Bytes& body) { return fmt::format("({} bytes)", body.size()); }

void ApplyAuth(HttpRequest& req, const std::string& accessToken) {
  if (!accessToken.empty()) req.headers.push_back({"Authorization", "Bearer " + accessToken});
}

/// Nothing for an empty body or a null. Throws `JsonError`.
std::optional<Envelope> ReadEnvelope(const Bytes& body) {
  // A body of blanks alone is no JSON and would throw in the parser, so it counts as empty.
  if (body.find_first_not_of(" \t\r\n") == Bytes::npos) return std::nullopt;
  return Json::Parse<std::optional<Envelope>>(body);
}

Task<Answer> SendAndParseAsync(HttpRequest req) {
  // Copied because `req` is moved into the call below, while the log lines still need the address.
  const std::string url = req.url;
  const HttpResponse response = co_await Http::Send(std::move(req));
  // Comes before the other outcomes, so that a stopped request keeps the code "cancelled", by
  // which callers tell it from a failure.
  if (response.cancelled) co_return Cancelled();
  if (response.Ok()) {
    Log::Info("[NetworkManager] RESP {}{}", url, CarriesTokens(url) ? "" : "\n" + Loggable(response.body));
    co_return ParseEnvelope(response.body);
  }

  // A 401 whose body names no error falls back to "http_401", which `IsUnauthorized` accepts just
  // as it does the server's own code.
  const ApiFailure failure = ParseErrorEnvelope(response.body, HttpFailure(response));
  // An error's body may quote the request anywhere, so the log gets only its code and its size.
  const std::string body = failure.code + " " + SizeOf(response.body);
  // The other branch is left with answers below 400 that `Ok()` does not accept.
  if (response.status == 0 || response.status >= kFirstErrorStatus) {
    Log::Warning("[NetworkManager] EXC {} status={} err={} text={}", url, response.status, response.error, body);
  } else {
    Log::Warning("[NetworkManager] FAIL {} status={} err={} body={}", url, response.status, response.error, body);
  }
  co_return failure;
}

ApiFailure NetworkError(const std::string& during, const std::exception& error) {
  Log::Warning("[NetworkManager] {} {}", during, Exceptions::Describe(error));
  return {"network_error", error.what()};
}

}  // namespace

std::string BaseUrl() {
  const std::string& url = BuildSettings::Current().server_url;
  // For "a/b//" the last other character is at 2, so three characters stay: "a/b". With nothing
  // but slashes, or an empty text, the search gives `npos`, and adding 1 wraps to 0, which leaves
  // an empty text.
  return url.substr(0, url.find_last_not_of('/') + 1);
}

HttpRequest RequestTo(std::string method, std::string url, Cancellation ct) {
  // Judged by the configured server and not by `url`, which may be an address that the server
  // gave. A setting that cannot be parsed counts as a server elsewhere, which keeps the stricter
  // rule.
  const std::optional<Url> server = Url::Parse(BaseUrl());
  return {.method = std::move(method),
          .url = std::move(url),
          .awayFromThisMachine = !server || !server->IsLoopback(),
          .isCancelled = std::move(ct)};
}

Task<Answer> SendOnceAsync(std::string method, std::string path, std::string jsonBody, std::string accessToken,
                           Cancellation ct, std::chrono::milliseconds timeLimit) {
  try {
    // `method` and `path` are copied, not moved, since the lines below and the `catch` still use
    // them.
    HttpRequest req = RequestTo(method, BaseUrl() + path, std::move(ct));
    req.timeLimit = timeLimit;
    if (method != "GET") {
      req.body = jsonBody.empty() ? "{}" : jsonBody;
      req.headers.push_back({"Content-Type", "application/json"});
    }
    const bool logsBody = !req.body.empty() && !CarriesTokens(req.url);
    Log::Info("[NetworkManager] {} {}{}", method, req.url, logsBody ? "\nBody: " + Loggable(req.body) : "");
    ApplyAuth(req, accessToken);
    co_return co_await SendAndParseAsync(std::move(req));
  } catch (const std::exception& error) {
    co_return NetworkError(fmt::format("SendOnce build/throw {} {}", method, path), error);
  }
}

Task<Answer> SendMultipartOnceAsync(std::string path, std::shared_ptr<const Bytes> data, std::string fileName,
                                    SaveMetadata metadata, std::string accessToken, Cancellation ct,
                                    TransferProgress progress, std::vector<HttpHeader> headers) {
  try {
    HttpRequest req = RequestTo("POST", BaseUrl() + path, std::move(ct));
    // Assigned before `ApplyAuth` adds its header, because a later assignment would wipe out the
    // token.
    req.headers = std::move(headers);
    req.timeLimit = kLongestTransfer;
    req.resetsWhenCut = true;  // a save that the player gave up on, or that failed, must not replace the cloud's
    req.progress = std::move(progress);
    const std::string meta = WriteBody(metadata);
    // The size has to be read here, as `data` is moved into the form next.
    Log::Info("[NetworkManager] UPLOAD {} size={}B meta={}", req.url, data->size(), meta);
    // Passes on the pointer and not the bytes, so the caller can send the same pack again without
    // a copy.
    req.form.push_back(
        {.name = "file", .contentType = "application/gzip", .fileName = fileName, .sharedContent = std::move(data)});
    req.form.push_back({.name = "metadata", .content = meta, .contentType = "text/plain; charset=utf-8"});
    ApplyAuth(req, accessToken);
    co_return co_await SendAndParseAsync(std::move(req));
  } catch (const std::exception& error) {
    co_return NetworkError("SendMultipart build/throw " + path, error);
  }
}

JsonValue WithEmptyTextsAsNull(const JsonValue& json) {
  // Works at any depth and whatever the key: {"a": "", "b": ["", "x"]} becomes {"a": null, "b":
  // [null, "x"]}.
  return Rebuilt(json, [](const std::string&, const JsonValue& value) {
    const std::string* text = value.As<std::string>();
    return text && text->empty() ? std::optional<JsonValue>(JsonValue()) : std::nullopt;
  });
}

Answer ParseEnvelope(const Bytes& body) {
  try {
    std::optional<Envelope> envelope = ReadEnvelope(body);
    // A success without data is still a success, with an empty `Data`; `Decode` then reads it as a
    // null. An envelope that claims success is not searched for an error.
    if (envelope && envelope->success) return Answer::Success(std::move(envelope->data));
    if (envelope && envelope->error) return Answer::Fail(envelope->error->code, envelope->error->message);
    // Reached by an empty body, a null, and an envelope that has neither success nor an error.
    return Malformed();
  } catch (const JsonError& error) {
    return Answer::Fail("parse_error", error.what());
  }
}

ApiFailure ParseErrorEnvelope(const Bytes& body, ApiFailure fallback) {
  try {
    // An empty body, or an envelope without an error, ends as an `ApiError` with its default code.
    // If the code is empty, the message beside it is dropped as well and `fallback` stands.
    const ApiError error = ReadEnvelope(body).value_or(Envelope()).error.value_or(ApiError());
    if (!error.code.empty()) return {error.code, error.message};
  } catch (const JsonError&) {
    // An error page need not be an envelope.
  }
  return fallback;
}

std::string Loggable(const Bytes& body) {
  try {
    const JsonValue json = JsonValue::Parse(body);
    // A list or a bare text is valid JSON too, but has no key at its root to judge it by, so it
    // gives its size.
    return json.As<JsonObject>() ? WithoutSecrets(json).Dump() : SizeOf(body);
  } catch (const JsonError&) {
    return SizeOf(body);
  }
}

ApiFailure Malformed() { return {"malformed", "unrecognized response envelope"}; }

ApiFailure Cancelled() { return {"cancelled", "request cancelled"}; }

ApiFailure TimedOut() { return HttpFailure({.error = Http::kTookTooLong}); }

// A status of 404 gives the code "http_404". The message is the transport's own error text if
// there is one.
ApiFailure HttpFailure(const HttpResponse& response) {
  return {fmt::format("http_{}", response.status), response.error.empty() ? "request failed" : response.error};
}

}  // namespace NetworkManager
