#include "account/save_backups.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <compare>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/exception_text.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"

namespace SaveBackups {
namespace {

/// The one just made among them.
constexpr size_t kKept = 3;
constexpr std::string_view kEnd = "_bak";
/// yyyyMMddHHmmss
constexpr size_t kTimeDigits = 14;
/// A backup's number: far more than a player makes, and few enough digits for an int.
constexpr size_t kLongestNumber = 9;
/// Earlier builds told apart the backups of one second by a number after the time, with fewer digits than a time has,
/// so that no backup of another account, whose folder may begin with this one's name and "_", reads as one of these.
constexpr size_t kLongestNumberInSecond = 4;

/// Where a backup stands among those of its account, from the oldest.
struct Place {
  /// 0 for a backup of an earlier build, which comes before all numbered ones.
  int number = 0;
  /// What orders the backups of earlier builds: the clock, and the order within its second.
  std::string time;
  int numberInSecond = 1;

  auto operator<=>(const Place&) const = default;
};

bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> NumberOf(std::string_view digits, size_t longest) {
  if (digits.size() > longest || !IsDigits(digits)) return std::nullopt;
  int number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

/// "<account>_<time>.<number>_bak", or from an earlier build "<account>_<time>_bak" and "<account>_<time>_<number in
/// the second>_bak". Nothing for another folder, such as a backup of an account whose folder begins with this one's
/// name and "_".
std::optional<Place> PlaceOf(const std::string& account, std::string_view folder) {
  const size_t start = account.size() + 1;
  if (folder.size() < start + kTimeDigits + kEnd.size() || !folder.starts_with(account + "_") ||
      !folder.ends_with(kEnd)) {
    return std::nullopt;
  }
  std::string_view rest = folder.substr(start, folder.size() - start - kEnd.size());
  const std::string_view time = rest.substr(0, kTimeDigits);
  if (!IsDigits(time)) return std::nullopt;
  rest.remove_prefix(kTimeDigits);
  Place place{.time = std::string(time)};
  if (rest.empty()) return place;
  const char mark = rest.front();
  rest.remove_prefix(1);
  if (const auto number = NumberOf(rest, kLongestNumber); mark == '.' && number) {
    place.number = *number;
  } else if (const auto inSecond = NumberOf(rest, kLongestNumberInSecond); mark == '_' && inSecond) {
    place.numberInSecond = *inSecond;
  } else {
    return std::nullopt;
  }
  return place;
}

struct Backup {
  Place place;
  std::string folder;
};

/// From the oldest.
std::vector<Backup> BackupsOf(const std::string& dataFolder, const std::string& account) {
  std::vector<Backup> backups;
  for (const std::string& folder : Files::ListFolders(dataFolder)) {
    if (const auto place = PlaceOf(account, folder)) backups.push_back({*place, folder});
  }
  std::ranges::sort(backups, {}, &Backup::place);
  return backups;
}

/// An account's folder holds files alone; one with a folder inside is never taken for a copy, nor one that cannot be
/// read whole.
bool HoldSameFiles(const std::string& one, const std::string& other, std::vector<std::string>& troubles) {
  try {
    const std::vector<std::string> names = Files::List(one);
    return names == Files::List(other) && Files::ListFolders(one).empty() && Files::ListFolders(other).empty() &&
           std::ranges::all_of(names, [&](const std::string& name) {
             return Files::Read(one + "/" + name) == Files::Read(other + "/" + name);
           });
  } catch (const std::exception& error) {
    troubles.push_back("a backup cannot be compared: " + Exceptions::Describe(error));
    return false;
  }
}

void Drop(const std::string& path, std::vector<std::string>& troubles) {
  try {
    Files::Delete(path);
  } catch (const std::exception& error) {
    troubles.push_back("an old backup stays: " + Exceptions::Describe(error));
  }
}

}  // namespace

std::string NewName(const std::string& account, const std::string& time) {
  int highest = 0;
  for (const Backup& backup : BackupsOf(Application::DataFolder(), account))
    highest = std::max(highest, backup.place.number);
  return fmt::format("{}_{}.{}{}", account, time, highest + 1, kEnd);
}

std::vector<std::string> Prune(const std::string& dataFolder, const std::string& account, const std::string& newest,
                               const std::stop_token& stop) {
  std::vector<std::string> troubles;
  std::vector<Backup> backups;
  try {
    backups = BackupsOf(dataFolder, account);
  } catch (const std::exception& error) {
    return {"the old backups stay: " + Exceptions::Describe(error)};
  }
  const auto pathOf = [&](const std::string& folder) { return dataFolder + "/" + folder; };
  const bool isMade = Files::Exists(pathOf(newest));
  std::vector<std::string> older;
  for (const Backup& backup : backups) {
    if (stop.stop_requested()) return troubles;
    if (backup.folder == newest) continue;
    if (isMade && HoldSameFiles(pathOf(backup.folder), pathOf(newest), troubles)) {
      Drop(pathOf(backup.folder), troubles);
    } else {
      older.push_back(backup.folder);
    }
  }
  const size_t keptOlder = isMade ? kKept - 1 : kKept;
  for (size_t i = 0; i + keptOlder < older.size(); ++i) Drop(pathOf(older[i]), troubles);
  return troubles;
}

}  // namespace SaveBackups
