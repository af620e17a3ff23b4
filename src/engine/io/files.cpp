/*
 * Reads, lists, replaces, moves and deletes files with POSIX calls and `std::filesystem`. New
 * content goes to a temporary file beside the target, is synced, and then takes the target's name
 * by a rename, after which the folder is synced too. That order lets a reader find either the old
 * content or the new. `Descriptor` closes what was opened on each way out, exceptions included,
 * and failures found here leave through `Fail`.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The default argument is evaluated at each call, so it takes the `errno` of that moment. Callers
// pass a code of their own where no system call failed or where cleanup comes in between.
[[noreturn]] void Fail(const std::string& what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

/// An open file or folder, closed at the end of its scope.
class Descriptor {
 public:
  // Does not throw: callers check `IsOpen`. `mode` counts only when `flags` has `O_CREAT`.
  Descriptor(const std::string& path, int flags, mode_t mode = 0)
      : value_(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
  // A copy would close the same descriptor a second time.
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (IsOpen()) close(value_);
  }

  bool IsOpen() const { return value_ >= 0; }
  int Get() const { return value_; }

 private:
  int value_;
};

/// A new or removed name lasts only once its folder is synced. Some file systems cannot do that, which is no failure.
void SyncFolderOf(const std::string& path) {
  // The "." gives a bare name a folder to open: "a.txt" has the parent "", which becomes ".",
  // while "saves/a.txt" gives "saves/".
  const Descriptor folder((fs::path(path).parent_path() / ".").lexically_normal(), O_RDONLY | O_DIRECTORY);
  if (folder.IsOpen()) fsync(folder.Get());
}

bool WriteAndSync(const Descriptor& file, std::string_view content) {
  // One `write` may take only part: of 10 bytes it may take 6, and the next round offers the other
  // 4. A call interrupted by a signal is repeated.
  while (!content.empty()) {
    const ssize_t written = write(file.Get(), content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) content.remove_prefix(written);
  }
  return fsync(file.Get()) == 0;
}

std::vector<std::string> NamesIn(const std::string& folder, fs::file_type type, std::string_view suffix) {
  std::vector<std::string> names;
  if (!Files::IsFolder(folder)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename();
    // `status` follows links, so a link to a plain file counts as a file.
    if (name.ends_with(suffix) && entry.status().type() == type) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

namespace Files {

bool Exists(const std::string& path) { return fs::exists(path); }

bool IsFolder(const std::string& path) { return fs::is_directory(path); }

Bytes Read(const std::string& path, size_t limit) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);
  struct stat status;
  if (!file.IsOpen() || fstat(file.Get(), &status) != 0) Fail("cannot read " + path);
  if (!S_ISREG(status.st_mode)) Fail("cannot read " + path + ", which is no plain file", EINVAL);
  const auto tooLarge = [&] { Fail(fmt::format("cannot read {}, which is larger than {} bytes", path, limit), EFBIG); };
  // Refuses a large file before reading it; the check in the loop catches one that grows or
  // reports too small a size.
  if (static_cast<std::uintmax_t>(status.st_size) > limit) tooLarge();
  Bytes content;
  content.reserve(status.st_size);
  char buffer[1 << 16];
  // The size can change while it is read, and some files of the system give none.
  while (const ssize_t count = read(file.Get(), buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) Fail("cannot read " + path);
    if (count > 0) content.append(buffer, count);
    if (content.size() > limit) tooLarge();
  }
  return content;
}

std::chrono::system_clock::time_point LastWriteTime(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) Fail("cannot read " + path);
  return std::chrono::system_clock::from_time_t(status.st_mtime);
}

void Write(const std::string& path, std::string_view content, Access access) {
  CreateFolder(fs::path(path).parent_path());
  // In the same folder, so that the rename stays within one file system.
  const std::string temporary = path + ".tmp";
  // One left by a killed process would keep its old permissions.
  unlink(temporary.c_str());
  // `O_EXCL` insists on a new file, so the mode given here applies, less the bits of the umask:
  // 0666 under 022 becomes 0644.
  const Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0666);
  if (!file.IsOpen() || !WriteAndSync(file, content) || rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, as `unlink` may overwrite `errno`.
    const int error = errno;
    unlink(temporary.c_str());
    Fail("cannot write " + path, error);
  }
  SyncFolderOf(path);
}

std::vector<std::string> List(const std::string& folder, std::string_view suffix) {
  return NamesIn(folder, fs::file_type::regular, suffix);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  return NamesIn(folder, fs::file_type::directory, "");
}

void CreateFolder(const std::string& path) {
  // The path is empty when `Write` gets a bare file name. An existing folder makes
  // `create_directories` return false, and nothing needs syncing.
  if (!path.empty() && fs::create_directories(path)) SyncFolderOf(path);
}

void Move(const std::string& from, const std::string& to) {
  // Checked first because a rename would silently replace an existing file.
  if (Exists(to)) Fail("cannot move " + from + " to " + to, EEXIST);
  fs::rename(from, to);
  SyncFolderOf(to);
}

void Delete(const std::string& path) {
  // The count is 0 when nothing was there.
  if (fs::remove_all(path) > 0) SyncFolderOf(path);
}

}  // namespace Files
