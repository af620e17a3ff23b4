/*
 * Turns the server's date text into a UTC time, trying ISO 8601 first and the month-first form
 * only when that gives nothing. For the second form one Reader passes through the date, clock and
 * offset steps, each taking its part from the front of what is left. A misfit only marks the
 * Reader as unsound, so the verdict falls once, at the end of ParseMonthFirst.
 */
#include "account/server_dates.h"

#include <algorithm>

#include "engine/core/iso_date.h"

using namespace std::chrono;

namespace {

constexpr int kHoursOnAClock = 12;

/// Reads the month-first form from the front, and notes whether everything was where it belongs.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  /// One number of `fewest` to `most` digits.
  int Number(int fewest, int most) {
    // Too few digits give the value read so far, or 0, and mark the text unsound. With a limit of
    // two, "123" yields 12 and leaves "3" in front for the next step.
    int value = 0;
    int digits = 0;
    while (digits < most && !rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9') {
      value = value * 10 + (rest_.front() - '0');
      rest_.remove_prefix(1);
      ++digits;
    }
    if (digits < fewest) isSound_ = false;
    return value;
  }
  bool Skip(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }
  void Expect(std::string_view word) { isSound_ = Skip(word) && isSound_; }
  void SkipSpaces() {
    while (Skip(" ")) continue;
  }
  bool StartsWithDigit() const { return !rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9'; }
  bool AtEnd() const { return rest_.empty(); }
  bool ReadAll() const { return isSound_ && rest_.empty(); }
  void Spoil() { isSound_ = false; }

 private:
  std::string_view rest_;
  bool isSound_ = true;
};

/// "10:00", "10:00:00" or "10:00:00.1234567", then "AM" or "PM" if the clock has twelve hours.
seconds ReadClock(Reader& text) {
  int hour = text.Number(1, 2);
  text.Expect(":");
  const int minute = text.Number(2, 2);
  int second = 0;
  if (text.Skip(":")) {
    second = text.Number(2, 2);
    // The fraction needs at least one digit, but its value is dropped, as the result counts whole
    // seconds.
    if (text.Skip(".")) text.Number(1, 7);
  }
  text.SkipSpaces();
  const bool isMorning = text.Skip("AM");
  const bool isAfternoon = !isMorning && text.Skip("PM");
  if (isMorning || isAfternoon) {
    // Checked before the conversion, which would turn 13 PM into a passable 13. 12 AM becomes 0,
    // 12 PM stays 12 and 3 PM becomes 15.
    if (hour < 1 || hour > kHoursOnAClock) text.Spoil();
    hour = hour % kHoursOnAClock + (isAfternoon ? kHoursOnAClock : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) text.Spoil();
  return hours(hour) + minutes(minute) + seconds(second);
}

/// "Z", "+08:00", "+0800" or "+08"; nothing means UTC.
seconds ReadOffset(Reader& text) {
  text.SkipSpaces();
  if (text.Skip("Z")) return 0s;
  const bool isAhead = text.Skip("+");
  if (!isAhead && !text.Skip("-")) return 0s;
  const int hour = text.Number(2, 2);
  text.Skip(":");
  const int minute = text.StartsWithDigit() ? text.Number(2, 2) : 0;
  if (hour > 23 || minute > 59) text.Spoil();
  const seconds offset = hours(hour) + minutes(minute);
  return isAhead ? offset : -offset;
}

std::optional<Time::Date> ParseMonthFirst(std::string_view text) {
  Reader reader(text);
  const int inMonth = reader.Number(1, 2);
  reader.Expect("/");
  const int inDay = reader.Number(1, 2);
  reader.Expect("/");
  const year_month_day day{year(reader.Number(4, 4)), month(inMonth), std::chrono::day(inDay)};
  sys_seconds date = sys_days(day);
  reader.SkipSpaces();
  if (reader.StartsWithDigit()) date += ReadClock(reader);
  // Local time minus its offset is UTC: 10:00 at +08:00 gives 02:00.
  date -= ReadOffset(reader);
  if (!day.ok() || !reader.ReadAll()) return std::nullopt;
  // Clamped in whole seconds before the conversion to Time::Date, so a date beyond its range gives
  // the nearest end instead of overflowing.
  return std::clamp(date, time_point_cast<seconds>(Time::Date::min()), time_point_cast<seconds>(Time::Date::max()));
}

}  // namespace

std::optional<Time::Date> ServerDates::Parse(std::string_view text) {
  if (std::optional<Time::Date> date = IsoDate::Parse(text)) return date;
  return ParseMonthFirst(text);
}
