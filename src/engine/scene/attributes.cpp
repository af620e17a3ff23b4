/*
 * Looks up a layout element's attributes by name and converts their text to the type of the
 * target. Each lookup goes through `Find`, which marks the entry as read; `RejectUnread` relies on
 * these marks and therefore has to run after all the reading is done. Bad values end in `Fail`,
 * which throws with the element's origin in front.
 */
#include "engine/scene/attributes.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/assets/loader.h"

Attributes::Attributes(std::string origin, std::vector<Entry> entries, std::shared_ptr<Loader> loader)
    : origin_(std::move(origin)), entries_(std::move(entries)), loader_(std::move(loader)) {}

const std::string* Attributes::Find(std::string_view name) const {
  // The first entry of a name wins. A duplicate after it stays unmarked, so `RejectUnread` reports
  // it.
  const auto entry = std::ranges::find(entries_, name, &Entry::name);
  if (entry == entries_.end()) return nullptr;
  entry->wasRead = true;
  return &entry->value;
}

void Attributes::Fail(std::string_view reason) const {
  throw std::runtime_error(fmt::format("{}: {}", origin_, reason));
}

void Attributes::RejectUnread() const {
  for (const Entry& entry : entries_) {
    if (!entry.wasRead) Fail(fmt::format("unknown attribute \"{}\"", entry.name));
  }
}

void Attributes::Read(std::string_view name, std::string& target) const {
  if (const std::string* value = Find(name)) target = *value;
}

// The words' positions 0 and 1 cast to false and true, so other spellings such as "1" fail.
void Attributes::Read(std::string_view name, bool& target) const { Read(name, target, {"false", "true"}); }

void Attributes::Read(std::string_view name, int& target) const {
  const std::string* value = Find(name);
  if (!value) return;
  const char* end = value->data() + value->size();
  const auto [next, error] = std::from_chars(value->data(), end, target);
  // `from_chars` stops at the first character that does not fit, so "12px" parses as 12 and is
  // caught by `next != end`. The target may already have changed by then.
  if (error != std::errc() || next != end) Fail(fmt::format("\"{}\" must be a whole number", name));
}

void Attributes::Read(std::string_view name, float& target) const { ReadNumbers(name, &target, 1); }
// Hands over the first component's address; `ReadNumbers` writes the others as an array, so they
// must lie next to each other in memory.
void Attributes::Read(std::string_view name, Vec2& target) const { ReadNumbers(name, &target.x, 2); }
void Attributes::Read(std::string_view name, Vec3& target) const { ReadNumbers(name, &target.x, 3); }

void Attributes::Read(std::string_view name, Vec4& target) const {
  const std::string* value = Find(name);
  if (const auto color = value ? ParseColor(*value) : std::nullopt) {
    target = *color;
  } else {
    // Also reached when the attribute is absent, in which case it returns without writing.
    ReadNumbers(name, &target.x, 4);
  }
}

void Attributes::ReadNumbers(std::string_view name, float* numbers, int count) const {
  const std::string* value = Find(name);
  if (!value) return;
  const char* next = value->data();
  const char* end = next + value->size();
  int found = 0;
  for (; found < count && next != end; ++found) {
    const auto result = std::from_chars(next, end, numbers[found]);
    // `from_chars` accepts "inf" and "nan", which are refused here.
    if (result.ec != std::errc() || !std::isfinite(numbers[found])) break;
    next = std::find_if(result.ptr, end, [](char c) { return c != ' '; });
  }
  // For three numbers, "1 2" fails with two found, "1 2 3 4" with text left over, and an empty
  // value with none found.
  if (next != end || (found != count && found != 1)) {
    Fail(fmt::format("\"{}\" must be {} number(s), not \"{}\"", name, count, *value));
  }
  // A lone "5" read into three numbers becomes 5, 5, 5. With all of them found the range is empty.
  std::fill(numbers + found, numbers + count, numbers[0]);
}

std::optional<int> Attributes::IndexOfWord(std::string_view name, std::initializer_list<std::string_view> words) const {
  const std::string* value = Find(name);
  if (!value) return std::nullopt;
  const auto word = std::ranges::find(words, *value);
  // An unknown word throws, so an empty result means just that the attribute is absent.
  if (word == words.end()) Fail(fmt::format("\"{}\" must be one of {}", name, fmt::join(words, ", ")));
  return static_cast<int>(word - words.begin());
}

template <class T>
void Attributes::ReadAsset(std::string_view name, std::shared_ptr<T>& target) const {
  const std::string* value = Find(name);
  if (!value) return;
  const std::string_view path = *value;
  // Splits at the first slash: "ui/icons/star" is asset "icons/star" of bundle "ui". Without a
  // slash the target becomes null, which is accepted only for an empty value.
  const size_t slash = path.find('/');
  target = slash == path.npos ? nullptr : loader_->Load<T>(path.substr(0, slash), path.substr(slash + 1));
  if (!target && !path.empty()) Fail(fmt::format("there is no {} \"{}\"", name, path));
}

void Attributes::Read(std::string_view name, std::shared_ptr<Texture>& target) const { ReadAsset(name, target); }
void Attributes::Read(std::string_view name, std::shared_ptr<Material>& target) const { ReadAsset(name, target); }
void Attributes::Read(std::string_view name, std::shared_ptr<SkeletonData>& target) const { ReadAsset(name, target); }
