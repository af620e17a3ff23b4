#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/scene/part.h"

/// Shows a time with one cell for each character, so that it does not jitter. A layout group lines the cells up.
class MonospacedText : public Component {
 public:
  /// One byte is one character.
  void SetText(std::string_view text);

 private:
  Part<Text> txtPrefab{this, "txtPrefab"};
  std::vector<Handle<Text>> childItems;
};
