#include "engine/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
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
  // The resolver, and curl without asking it, take "localhost" and every name below it to this machine, with or
  // without the final dot of a full name.
  std::string name = host.ends_with('.') ? host.substr(0, host.size() - 1) : host;
  std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
  if (name == "localhost" || name.ends_with(".localhost")) return true;
  // Addresses of "this network" (0.x.x.x, and ::) reach this machine too.
  const auto isOwnV4 = [](const unsigned char* bytes) { return bytes[0] == kLoopbackNetwork || bytes[0] == 0; };
  if (in_addr v4; inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    return isOwnV4(reinterpret_cast<const unsigned char*>(&v4.s_addr));
  }
  in6_addr v6;
  if (!host.starts_with('[') || !host.ends_with(']') ||
      inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) != 1) {
    return false;
  }
  return IN6_IS_ADDR_LOOPBACK(&v6) || IN6_IS_ADDR_UNSPECIFIED(&v6) ||
         ((IN6_IS_ADDR_V4MAPPED(&v6) || IN6_IS_ADDR_V4COMPAT(&v6)) && isOwnV4(v6.s6_addr + 12));
}
