#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "art/picture.h"
#include "foundation/global_configuration.h"
#include "rows.h"

namespace bake {

/// Art pixels per canvas unit.
inline constexpr float kArtScale = GlobalConfiguration::StickerSizeRatio;

struct Asset {
  std::string bundle;
  std::string name;
};

/// Takes what one job makes, into a folder that the game does not see.
class Output {
 public:
  explicit Output(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void AddFile(const Asset& asset, std::string_view extension, std::string_view bytes);
  /// The size recorded for the picture is that of its area times `scale`, however many pixels it has.
  void AddPicture(const Asset& asset, const Picture& picture, float scale = 1);

  Rows rows;

 private:
  std::filesystem::path folder_;
};

/// A piece of baking that depends on no other.
struct Job {
  /// The source, as progress and errors name it.
  std::string name;
  /// Everything besides the name that the output depends on. While it stays the same, the job is not run again.
  std::string input;
  std::function<void(Output&)> run;
};

}  // namespace bake
