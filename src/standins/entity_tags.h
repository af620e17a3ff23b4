#pragma once

#include <optional>
#include <string>

/// The conditional uploads of HTTP, by which a client names the cloud save that its upload replaces and a server
/// stores the upload only while that is still the cloud's save. A save's id is its entity tag.
namespace EntityTags {

inline constexpr const char* kIfMatch = "If-Match";
inline constexpr const char* kIfNoneMatch = "If-None-Match";
/// In `If-None-Match`: the upload replaces no save at all.
inline constexpr const char* kAny = "*";

/// The entity tag of a save's id: the id in quotes. None for an id that cannot be one, which holds a quote, a
/// backslash or anything but visible ASCII, or is empty.
std::optional<std::string> Of(const std::string& id);

/// Whether an upload with these two headers (empty when absent) may replace the save whose id is `current`, or none.
/// A list of tags names every save that it may replace. Without either header anything may be replaced.
bool Allows(const std::string& ifMatch, const std::string& ifNoneMatch, const std::optional<std::string>& current);

}  // namespace EntityTags
