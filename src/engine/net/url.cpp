#include "engine/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace {

constexpr unsigned kLoopbackNetwork = 127;

std::string PartOf(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  curl_url_get(url, part, &text, CURLU_DEFAULT_PORT);
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
  return text ? text : "";
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
  if (text.find('\0') != std::string::npos || curl_url_set(parts.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  Url url{PartOf(parts.get(), CURLUPART_SCHEME), PartOf(parts.get(), CURLUPART_HOST),
          PartOf(parts.get(), CURLUPART_PORT)};
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  return url;
}

bool Url::IsLoopback() const {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address;
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == kLoopbackNetwork;
}
