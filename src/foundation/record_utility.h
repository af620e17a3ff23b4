#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/net/http.h"

namespace Extensions {

/// Sets a field of a record by the name under which the record lists it.
template <class Record>
void SetReadonlyField(Record& instance, const std::string& fieldName, JsonValue value) {
  bool found = false;
  Json::detail::ForEachField(instance, [&](std::string_view key, auto& field) {
    if (key != fieldName) return;
    Json::detail::Reader(Json::Misfit::Throw).ReadField(key, value, field);
    found = true;
  });
  if (!found) throw std::invalid_argument(fmt::format("{} has no field {}", typeid(Record).name(), fieldName));
}

}  // namespace Extensions

namespace Utility {

/// Posts one record as JSON and hands on the one that comes back. A failure is only logged.
/// The answer is logged too, so this is not for anything secret.
template <class Response, class Request>
Task<> SendWebRequest(std::string url, Request request, std::function<void(Response)> onResponse) {
  Log::Info("[HTTP POST] URL: {}", url);
  const HttpResponse answer = co_await Http::Send(
      {.method = "POST", .url = url, .headers = {{"Content-Type", "application/json"}}, .body = Json::Write(request)});
  if (!answer.Ok())
    co_return Log::Error("[HTTP ERROR] URL: {}\nError: {}\nResponse: {}", url, answer.error, answer.body);

  Log::Info("[HTTP SUCCESS] URL: {}\nResponse: {}", url, answer.body);
  Response response;
  try {
    response = Json::Parse<Response>(answer.body);
  } catch (const JsonError& error) {
    co_return Log::Error("[HTTP ERROR] Failed to deserialize response: {}", error.what());
  }
  if (onResponse) onResponse(std::move(response));
}

}  // namespace Utility
