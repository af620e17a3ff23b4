#pragma once

#include <memory>

#include "art/drawing.h"
#include "job.h"
#include "typeface.h"

namespace bake {

/// What the planning of a bake works with: the sources, and the jobs that have been drawn up from them so far.
struct Workshop {
  std::filesystem::path content;
  Library library;
  Typeface typeface;
  std::vector<Job> jobs;
  /// Those that need no job.
  Rows rows;

  /// Adds a job that is named after a file of the content.
  void Add(const std::filesystem::path& source, std::string input, std::function<void(Output&)> run) {
    jobs.push_back({source.lexically_relative(content), std::move(input), std::move(run)});
  }
  std::shared_ptr<const Drawing> OpenDrawing(const std::filesystem::path& path) const {
    return std::make_shared<Drawing>(path, library);
  }
};

}  // namespace bake
