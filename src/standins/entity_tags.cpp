/*
 * Decides whether an upload may replace the current save, by comparing the save's quoted id with
 * the tags listed in two headers. `Allows` needs both headers to agree, and a blank one has no
 * say.
 */
#include "standins/entity_tags.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace EntityTags {
namespace {

bool IsTagCharacter(char c) { return c > ' ' && c < 0x7F && c != '"' && c != '\\'; }

std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == text.npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

/// The members of a header's list, with their spaces trimmed.
std::vector<std::string_view> Members(std::string_view header) {
  std::vector<std::string_view> members;
  while (!header.empty()) {
    // The last member has no comma after it, so the search result is capped at the text's end, as
    // is the cut below.
    const size_t comma = std::min(header.find(','), header.size());
    if (const std::string_view member = Trimmed(header.substr(0, comma)); !member.empty()) members.push_back(member);
    header.remove_prefix(std::min(comma + 1, header.size()));
  }
  return members;
}

/// Whether the list holds `*` or the current save's tag. A weak tag counts only when `weakToo`.
bool Names(const std::string& header, const std::optional<std::string>& current, bool weakToo) {
  const std::optional<std::string> tag = current ? Of(*current) : std::nullopt;
  return std::ranges::any_of(Members(header), [&](std::string_view member) {
    // The star asks only whether a save exists, even one whose id cannot be a tag.
    if (member == kAny) return current.has_value();
    // So `W/"a7"` equals `"a7"` for `If-None-Match`. For `If-Match` the prefix stays and the
    // comparison fails.
    if (weakToo && member.starts_with("W/")) member.remove_prefix(2);
    return tag && member == *tag;
  });
}

}  // namespace

std::optional<std::string> Of(const std::string& id) {
  if (id.empty() || !std::ranges::all_of(id, IsTagCharacter)) return std::nullopt;
  return "\"" + id + "\"";
}

bool Allows(const std::string& ifMatch, const std::string& ifNoneMatch, const std::optional<std::string>& current) {
  // With no current save nothing matches, so any `If-Match` refuses, the star included.
  if (!Trimmed(ifMatch).empty() && !Names(ifMatch, current, false)) return false;
  return Trimmed(ifNoneMatch).empty() || !Names(ifNoneMatch, current, true);
}

}  // namespace EntityTags
