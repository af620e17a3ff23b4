/*
 * Reads the command line, runs one bake and prints how many jobs ran and how long it took. An
 * exception from the bake becomes a message on stderr and exit code 1.
 */
#include <fmt/core.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>

#include "baker.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"

namespace {

/// A terminal gets one line that changes, and a log one line for each quarter.
void ShowProgress(int done, int total, const std::string& name) {
  if (isatty(STDOUT_FILENO)) {
    fmt::print("\r\033[KBaking [{}/{}] {}{}", done, total, name, done == total ? "\n" : "");
  } else if (done * 4 / total != (done - 1) * 4 / total) {
    // With 10 jobs the whole quotient rises at jobs 3, 5, 8 and 10, so those four are printed.
    fmt::print("Baking [{}/{}] {}\n", done, total, name);
  }
  // The terminal line has no line break until the last job, so it could otherwise wait in the
  // buffer.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bake::Options options{.onProgress = ShowProgress};
  CLI::App app("Turns Quillory's content into the bundles that the game reads.");
  app.add_option("--content", options.content, "The folder of sources")->required();
  app.add_option("--bundles", options.bundles, "The folder to bake into")->required();
  app.add_option("--header", options.header, "Where to write the C++ header of bundle and asset names");
  app.add_option("--fonts", options.fonts, "The folder of the LXGW WenKai fonts");
  app.add_option("--cache", options.sharedCache, "A cache that several checkouts share")
      ->envname("QUILLORY_BAKE_CACHE");
  CLI11_PARSE(app, argc, argv);

  try {
    const auto start = std::chrono::steady_clock::now();
    // The digest of the running program becomes part of each cache key, so a baker that was built
    // differently does not pick up results of this one.
    options.bakerVersion = Crypto::Sha256Hex(Files::Read("/proc/self/exe"));
    const int jobs = bake::Bake(options);
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    fmt::print("Baked {} job(s) in {:.2f} s\n", jobs, time.count());
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
