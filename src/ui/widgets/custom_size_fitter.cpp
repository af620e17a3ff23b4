/*
 * Measures the vertical span of some nodes and makes it, with a margin on top, the height of one
 * node, whose width stays.
 */
#include "ui/widgets/custom_size_fitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/attributes.h"

namespace {

float BottomOf(const Node* node) { return node->AnchoredPosition().y + node->LocalRect().min.y; }
float TopOf(const Node* node) { return BottomOf(node) + node->Size().y; }
float HighestTop(std::span<Node* const> nodes) { return TopOf(std::ranges::max(nodes, {}, TopOf)); }

}  // namespace

float Utility::GetRecttransformHeight(std::span<Node* const> vaildChilds) {
  return vaildChilds.empty() ? 0 : HighestTop(vaildChilds) - BottomOf(std::ranges::min(vaildChilds, {}, BottomOf));
}

void CustomSizeFitter::Rebuild(std::span<Node* const> vaildChilds) {
  if (!Self) Self = &GetNode();
  // The margin may grow with the highest top but does not fall below Top. With Top 20 and Bot 10,
  // a highest top of -50 gives 60, and -5 gives 20.
  const float top = EnableTopFit && !vaildChilds.empty() ? std::max(Top, std::abs(HighestTop(vaildChilds)) + Bot) : Top;
  Self->SetSizeDelta({Self->SizeDelta().x, top + Utility::GetRecttransformHeight(vaildChilds)});
}

void CustomSizeFitter::Configure(const Attributes& attributes) {
  attributes.Read("Top", Top);
  attributes.Read("Bot", Bot);
  attributes.Read("EnableTopFit", EnableTopFit);
}
