#pragma once

#include <optional>
#include <string_view>

#include "engine/core/time.h"

/// Dates as the game's server writes them. It may use the extended form of ISO 8601 ("2031-06-01T10:00:00Z") or the
/// form of month, day and year ("06/01/2031 10:00:00", also with one-digit numbers, without seconds or with
/// AM and PM). Either may end in "Z" or an offset such as "+08:00"; without one the time is in UTC.
namespace ServerDates {

/// Nothing for a text in neither form, or a day or time that does not exist.
std::optional<Time::Date> Parse(std::string_view text);

}  // namespace ServerDates
