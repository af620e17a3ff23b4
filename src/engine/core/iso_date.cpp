/*
 * Writes dates as text and reads them back with a Scanner that moves through the text from the
 * front. A misplaced number does not stop the reading: the Scanner remembers it, and Parse checks
 * once at the end, together with whether the day exists and no text is left over.
 */
#include "engine/core/iso_date.h"

#include <fmt/chrono.h>

#include <algorithm>

using namespace std::chrono;

namespace {

/// Takes a text apart from the front, and remembers whether every number was where it belongs.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool Skip(std::string_view anyOf) {
    if (rest_.empty() || anyOf.find(rest_.front()) == anyOf.npos) return false;
    rest_.remove_prefix(1);
    return true;
  }
  void SkipDigits() {
    while (Skip(kDigits)) continue;
  }
  // A missing digit marks the text unsound but reading goes on. Only the upper bound is checked
  // here; a month or day of 0 is caught by day.ok() in Parse.
  int Number(int digits, int max) {
    int value = 0;
    for (int i = 0; i < digits; ++i) {
      const char digit = rest_.empty() ? '0' : rest_.front();
      if (!Skip(kDigits)) isSound_ = false;
      value = value * 10 + (digit - '0');
    }
    if (value > max) isSound_ = false;
    return value;
  }
  bool AtEnd() const { return rest_.empty(); }
  bool ReadAll() const { return isSound_ && AtEnd(); }

 private:
  static constexpr std::string_view kDigits = "0123456789";

  std::string_view rest_;
  bool isSound_ = true;
};

// The separators are optional, so "20260601" reads like "2026-06-01".
year_month_day ReadDay(Scanner& text) {
  const year inYear(text.Number(4, 9999));
  text.Skip("-");
  const month inMonth(text.Number(2, 12));
  text.Skip("-");
  return inYear / inMonth / text.Number(2, 31);
}

seconds ReadClock(Scanner& text) {
  seconds time = hours(text.Number(2, 23));
  text.Skip(":");
  // Minutes may be left out only where the text ends, so the zone "+08" is fine but "10Z" is not.
  if (!text.AtEnd()) time += minutes(text.Number(2, 59));
  // Second 60 is let through for leap seconds and runs over into the next minute.
  if (text.Skip(":")) time += seconds(text.Number(2, 60));
  if (text.Skip(".,")) text.SkipDigits();
  return time;
}

seconds ReadZone(Scanner& text) {
  text.Skip(" ");
  if (text.Skip("+")) return ReadClock(text);
  if (text.Skip("-")) return -ReadClock(text);
  text.Skip("Zz");
  return 0s;
}

}  // namespace

std::string IsoDate::Format(Time::Date date) { return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", fmt::gmtime(date)); }

std::optional<Time::Date> IsoDate::Parse(std::string_view text) {
  Scanner scanner(text);
  const year_month_day day = ReadDay(scanner);
  sys_seconds date = sys_days(day);
  if (scanner.Skip("Tt ")) date += ReadClock(scanner);
  // The offset is how far local time is ahead of UTC, so it is taken away: 10:00+08:00 becomes
  // 02:00 UTC.
  date -= ReadZone(scanner);
  if (!day.ok() || !scanner.ReadAll()) return std::nullopt;
  return std::clamp(date, time_point_cast<seconds>(Time::Date::min()), time_point_cast<seconds>(Time::Date::max()));
}
