#pragma once

#include <stop_token>
#include <string>
#include <vector>

/// The account's folder as it was before each cloud download, kept beside it in the data folder, the newest few of
/// them.
///
/// The clock can go back, so a backup is ordered by a number one higher than that of any other kept, and the local
/// time in its name is there for people to read. A backup named by an earlier build, by the time alone, comes before
/// every numbered one.
namespace SaveBackups {

/// A free name for the next backup of `account`, relative to the data folder, with `time` in it for people to read.
std::string NewName(const std::string& account, const std::string& time);
/// Deletes the older backups of `account` in `dataFolder` beyond the newest few, and any that holds the same files as
/// `newest`, the backup just made, so that those kept are different states. Trouble leaves a backup where it is, and
/// is told in the lines returned for the log. It touches folders alone, so that it can run off the main thread, and
/// once `stop` has been requested it leaves the rest.
std::vector<std::string> Prune(const std::string& dataFolder, const std::string& account, const std::string& newest,
                               const std::stop_token& stop = {});

}  // namespace SaveBackups
