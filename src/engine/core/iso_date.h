#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time.h"

/// Dates as text, in the extended form of ISO 8601.
namespace IsoDate {

/// In UTC and whole seconds: "2026-06-01T10:00:00Z".
std::string Format(Time::Date date);

/// A day, with or without a time and a zone; without a zone it is in UTC. Fractions of a second are dropped, and a date
/// beyond the clock's range becomes the nearest that it has.
std::optional<Time::Date> Parse(std::string_view text);

}  // namespace IsoDate
