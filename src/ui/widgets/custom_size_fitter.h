#pragma once

#include <span>

#include "engine/scene/node.h"

namespace Utility {

/// From the highest top to the lowest bottom of the nodes, by their anchored positions. 0 for none.
float GetRecttransformHeight(std::span<Node* const> vaildChilds);

}  // namespace Utility

/// Makes a sticker sheet as tall as the stickers on it, when it is asked to.
///
/// Attributes: `Top`, `Bot`, `EnableTopFit`.
class CustomSizeFitter : public Component {
 public:
  void Rebuild(std::span<Node* const> vaildChilds);

  void Configure(const Attributes& attributes) override;

  /// The node to size; its own when empty.
  Handle<Node> Self;
  float Top = 0;
  float Bot = 0;
  bool EnableTopFit = false;
};
