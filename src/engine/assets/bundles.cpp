/*
 * Remembers the content folder for the current run state and finds the file of an asset in it.
 */
#include "engine/assets/bundles.h"

#include <string>

#include "engine/core/run_state.h"

namespace Bundles {
namespace {

struct State {
  std::filesystem::path folder;
};

bool IsPlainName(std::string_view name) {
  using namespace std::string_view_literals;
  // Refusing both separators and the zero byte keeps a name to a single path component.
  return !name.empty() && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace

const std::filesystem::path& Folder() { return RunState<State>().folder; }
void SetFolder(std::filesystem::path folder) { RunState<State>().folder = std::move(folder); }

std::optional<std::filesystem::path> PathOf(std::string_view bundle, std::string_view asset,
                                            std::string_view extension) {
  if (!IsPlainName(bundle) || !IsPlainName(asset)) return std::nullopt;
  std::filesystem::path path = Folder() / bundle / std::string(asset).append(extension);
  // With an error code, a failed lookup counts as no file instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? std::optional(std::move(path)) : std::nullopt;
}

}  // namespace Bundles
