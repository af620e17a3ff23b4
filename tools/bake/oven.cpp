/*
 * Runs jobs in parallel into cache folders and later installs their files among the bundles.
 * `Bake` derives a folder from each job's digest, lets `RunAll` fill the missing ones, and has
 * `Collect` enter every file in `files_`. `Bake` may be called several times, as products and
 * files add up. `Publish` belongs after the last call, because it deletes what an earlier bake
 * published and `files_` lacks.
 */
#include "oven.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "source.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRowsFile = "rows.bytes";

/// A job's folder gets its name only when it is complete.
void RunInto(const Job& job, const fs::path& folder) {
  // The scratch folder stands beside the final one, so a rename can move it in one step. The
  // random ending keeps bakes that make the same job apart.
  const fs::path scratch = folder.string() + "." + Crypto::RandomHex(8);
  std::error_code ignored;
  try {
    fs::create_directories(scratch);
    Output output(scratch);
    job.run(output);
    // The rows lie next to the bundle folders, where `Collect` passes over them because they are
    // not a folder.
    Files::Write(scratch / kRowsFile, output.rows.Encode());
  } catch (...) {
    // An error while cleaning up is ignored, so that the one that stopped the job is the one
    // passed on.
    fs::remove_all(scratch, ignored);
    throw;
  }
  // Another bake that shares the cache may have got there first, with the same result.
  fs::rename(scratch, folder, ignored);
  // After a successful rename nothing is left under this name. If another bake was first, this
  // drops the spare copy.
  fs::remove_all(scratch, ignored);
}

/// Replaces `to` in one step.
void Install(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // A hard link from an earlier bake is the same file as its source, so an unchanged asset needs
  // no work.
  if (fs::equivalent(from, to, error)) return;
  fs::create_directories(to.parent_path());
  const fs::path scratch = to.string() + ".new";
  // A leftover of an interrupted bake would make both the link and the copy fail.
  fs::remove(scratch);
  fs::create_hard_link(from, scratch, error);
  // Hard links cannot cross file systems, and a shared cache may lie on another one.
  if (error) fs::copy_file(from, scratch);
  fs::rename(scratch, to);
}

}  // namespace

Oven::Oven(const Options& options)
    : options_(options),
      ownFolder_(options.bundles / ".bake"),
      cache_(options.sharedCache.empty() ? ownFolder_ / "cache" : options.sharedCache) {}

void Oven::Bake(const std::vector<Job>& jobs) {
  // Products of earlier calls are already in `files_`, and collecting them again would report them
  // as duplicates.
  const size_t first = products_.size();
  std::vector<std::pair<const Job*, fs::path>> work;
  for (const Job& job : jobs) {
    const fs::path folder = cache_ / Crypto::Sha256Hex(options_.bakerVersion + '\n' + job.name + '\n' + job.input);
    products_.push_back({job.name, folder});
    if (!fs::exists(folder)) work.emplace_back(&job, folder);
  }
  RunAll(work);
  for (size_t i = first; i < products_.size(); ++i) Collect(products_[i]);
}

void Oven::RunAll(const std::vector<std::pair<const Job*, fs::path>>& work) {
  std::vector<std::string> errors(work.size());
  std::atomic<size_t> next = 0;
  std::mutex progressLock;
  int done = 0;
  const auto worker = [&] {
    // Each index goes to one thread, so writing `errors[i]` needs no lock. A failed job does not
    // stop the others.
    for (size_t i; (i = next++) < work.size();) {
      const auto& [job, folder] = work[i];
      try {
        RunInto(*job, folder);
      } catch (const ContentError& error) {
        errors[i] = error.what();
      } catch (const std::exception& error) {
        errors[i] = fmt::format("{}: {}", job->name, error.what());
      }
      // The lock covers the callback too, so the counts are reported in rising order and one at a
      // time.
      const std::scoped_lock lock(progressLock);
      if (options_.onProgress) options_.onProgress(++done, work.size(), job->name);
    }
  };
  {
    // The number of cores may be reported as 0, which must still give one thread. Leaving the
    // block joins the threads, so `errors` is complete afterwards.
    std::vector<std::jthread> threads(std::min<size_t>(work.size(), std::max(1u, std::thread::hardware_concurrency())));
    for (std::jthread& thread : threads) thread = std::jthread(worker);
  }
  jobsRun_ += work.size();

  // The messages come in the order of the jobs, whichever thread finished first.
  std::string report;
  for (const std::string& error : errors) {
    if (!error.empty()) report += (report.empty() ? "" : "\n") + error;
  }
  if (!report.empty()) throw ContentError(report);
}

void Oven::Collect(const Product& product) {
  for (const fs::directory_entry& bundle : fs::directory_iterator(product.folder)) {
    if (!bundle.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(bundle)) {
      const std::string name = bundle.path().filename() / file.path().filename();
      // On a clash `emplace` keeps the entry that is there, so `other` names the job that came
      // first.
      if (const auto [other, isNew] = files_.emplace(name, product); !isNew) {
        throw ContentError(
            fmt::format("{}: duplicate asset {}, which {} makes too", product.job, name, other->second.job));
      }
    }
  }
}

void Oven::GatherRows(Rows& rows) const {
  for (const Product& product : products_) rows.Append(Files::Read(product.folder / kRowsFile));
}

std::vector<std::string> Oven::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [name, product] : files_) names.push_back(name);
  return names;
}

void Oven::Publish() {
  std::string list;
  for (const auto& [name, product] : files_) {
    Install(product.folder / name, options_.bundles / name);
    list += name + '\n';
  }

  const fs::path listPath = ownFolder_ / "published.txt";
  const std::string oldList = Files::Exists(listPath) ? Files::Read(listPath) : "";
  if (list != oldList) {
    std::istringstream lines(oldList);
    for (std::string name; std::getline(lines, name);) {
      if (!files_.contains(name)) fs::remove(options_.bundles / name);
    }
    // The list is written after the removals. If the bake is interrupted before this, the old list
    // still names the files to remove.
    Files::Write(listPath, list);
  }
  // Other checkouts may still need entries of a shared cache that this bake did not use.
  if (options_.sharedCache.empty()) PruneCache();
}

void Oven::PruneCache() const {
  for (const std::string& name : Files::ListFolders(cache_)) {
    // A scratch folder left by an interrupted bake matches no product either, so it goes as well.
    const auto isUsed = [&](const Product& product) { return product.folder.native().ends_with(name); };
    if (std::ranges::none_of(products_, isUsed)) fs::remove_all(cache_ / name);
  }
}

}  // namespace bake
