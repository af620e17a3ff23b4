#pragma once

#include <map>
#include <vector>

#include "baker.h"
#include "job.h"

namespace bake {

/// Runs jobs on all cores, and keeps what each made in a cache under a digest of its input.
///
/// The bundles are not touched until `Publish`, so a bake that fails leaves the last good one in use.
class Oven {
 public:
  explicit Oven(const Options& options);

  /// Runs those of the jobs that the cache lacks. Throws one `ContentError` for all that fail.
  void Bake(const std::vector<Job>& jobs);
  /// Makes the bundles hold what the jobs have made, and drops what earlier bakes made besides.
  void Publish();

  /// Adds the rows of all jobs so far, in the order in which the jobs were given.
  void GatherRows(Rows& rows) const;
  /// As "bundle/asset.extension", sorted.
  std::vector<std::string> FileNames() const;
  /// How many jobs really ran.
  int JobsRun() const { return jobsRun_; }

 private:
  struct Product {
    std::string job;
    std::filesystem::path folder;
  };

  void RunAll(const std::vector<std::pair<const Job*, std::filesystem::path>>& work);
  void Collect(const Product& product);
  void PruneCache() const;

  const Options& options_;
  /// Belongs to these bundles alone, unlike a shared cache.
  std::filesystem::path ownFolder_;
  std::filesystem::path cache_;
  std::vector<Product> products_;
  /// By "bundle/asset.extension".
  std::map<std::string, Product> files_;
  int jobsRun_ = 0;
};

}  // namespace bake
