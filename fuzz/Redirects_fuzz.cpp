// Chains of redirects, one on each line: a status and where it leads. What identifies the user
// never leaves the origin that the application named, whatever the address looks like.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TernCoreKit/platform/Http.hpp"
#include "TernCoreKit/platform/detail/curl/HttpRedirect.hpp"
#include "fuzz/Target.hpp"

namespace tern::fuzz {
namespace {

const std::string named = "https://maps.example.com:8443/QRVS/api";

// The address that a header names, as the transport resolves it; empty for none.
std::string resolved(const std::string& base, const std::string& location) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
          CURLUE_OK) {
    return {};
  }
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
  std::string copy = text;
  curl_free(text);
  return copy;
}

std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool isEscape = text[i] == '%' && i + 2 < text.size() &&
                          std::isxdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
                          std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0;
    plain += isEscape
                 ? static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16))
                 : text[i];
    if (isEscape) i += 2;
  }
  return plain;
}

// Scheme, host and port, read by hand: whoever reads addresses in any usual way comes out there.
std::string originByHand(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == url.npos) return {};
  std::size_t at = colon + 1;
  while (at < url.size() && (url[at] == '/' || url[at] == '\\')) ++at;
  std::string authority = url.substr(at, url.find_first_of("/?#\\", at) - at);
  if (authority.starts_with('@')) authority.erase(0, 1);  // an empty name identifies nobody
  return lowered(url.substr(0, colon) + "://" + unescaped(authority));
}

bool hasHeader(const HttpRequest& request, std::string_view name) {
  return std::ranges::any_of(request.headers,
                             [&](const HttpHeader& header) { return header.name == name; });
}

void checkSentOn(const HttpRequest& before, const HttpRequest& after) {
  require(detail::urlFault(after.url) == std::nullopt, "only http and https without a name");
  require(!before.url.starts_with("https:") || !after.url.starts_with("http:"),
          "what began encrypted stays so");
  const bool isNamed = originByHand(after.url) == originByHand(named);
  for (const char* name : {"Authorization", "Cookie"}) {
    require(isNamed || !hasHeader(after, name), "credentials stay at the origin that was named");
    require(hasHeader(before, name) || !hasHeader(after, name), "and do not come back");
  }
  require(originByHand(after.url) == originByHand(before.url) || !after.body,
          "a body goes to no other origin");
  require(after.method == before.method || (after.method == "GET" && !after.body),
          "a method stays, or becomes GET");
}

void run(const std::string& text) {
  HttpRequest request{.url = named,
                      .method = text.size() % 3 == 0 ? "POST" : "GET",
                      .headers = {{"Authorization", "Bearer t"}, {"Cookie", "c"}, {"Accept", "a"}},
                      .body = {}};
  if (request.method == "POST") request.body = "grant_type=x";
  std::istringstream lines(text);
  int hops = 0;
  for (std::string line; std::getline(lines, line) && hops < 10; ++hops) {
    if (line.size() < 2 || line.find('\0') != line.npos) continue;
    const int statuses[] = {301, 302, 303, 307, 308};
    const int status = statuses[static_cast<unsigned char>(line.front()) % 5];
    const std::string to = resolved(request.url, line.substr(1));
    if (to.empty()) continue;
    const HttpRequest before = request;
    if (const auto fault = detail::followRedirect(request, status, to)) {
      require(fault->find(to) == std::string::npos || to.size() < 4, "an error shows no address");
      return;
    }
    checkSentOn(before, request);
  }
}

std::vector<std::string> seeds() {
  return {"1/b\n2https://maps.example.com:8443/c\n3http://maps.example.com/\n",
          "1https://evil.example.org/\n1https://maps.example.com:8443/\n",
          "2https://MAPS.example.com:8443/a\n2https://maps.example.com:443/\n2../x?y#z\n",
          "4https://maps.example.com:8443@evil.org/\n4//maps.example.com:8443/\n",
          "0https://maps.example.com:8443\\@evil.org/\n0https:///maps.example.com:8443/\n",
          "3https://maps%2eexample.com:8443/\n3https://maps.example.com:08443/\n",
          "1ftp://maps.example.com/\n1https://[::1]:8443/\n1https://127.1/\n1javascript:a\n",
          "4https://maps.example.com.:8443/\n4?q\n4#f\n4\\\\evil.org\\\n"};
}

}  // namespace

extern const Target redirectsTarget{
    .name = "redirects", .takesJson = false, .run = run, .seeds = seeds};

}  // namespace tern::fuzz
