#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Graphic;
class Image;
class Material;
class Node;
class Text;

/// The usual tweens. Each goes from the value that its target has when it starts, and is owned by that target.
namespace Tweens {

/// In world space.
Tween Move(Node& node, Vec3 end, float seconds);
Tween MoveX(Node& node, float end, float seconds);
Tween MoveY(Node& node, float end, float seconds);
Tween LocalMove(Node& node, Vec3 end, float seconds);
Tween LocalMoveX(Node& node, float end, float seconds);
Tween LocalMoveY(Node& node, float end, float seconds);
Tween AnchorPos(Node& node, Vec2 end, float seconds);
Tween AnchorPosX(Node& node, float end, float seconds);
Tween AnchorPosY(Node& node, float end, float seconds);
Tween SizeDelta(Node& node, Vec2 end, float seconds);
Tween Scale(Node& node, Vec3 end, float seconds);
Tween Scale(Node& node, float end, float seconds);
Tween Rotate(Node& node, float endDegrees, float seconds);

Tween Fade(Graphic& graphic, float endAlpha, float seconds);
Tween Fade(CanvasGroup& group, float endAlpha, float seconds);
Tween Tint(Graphic& graphic, Color end, float seconds);
Tween Fill(Image& image, float endAmount, float seconds);
Tween MaterialFloat(Lifetime owner, std::shared_ptr<Material> material, std::string property, float end, float seconds);

/// Sets the text at once and shows it character by character. Colour tags hold, and lines do not reflow.
Tween TypeText(Text& text, std::string content, float seconds);
Tween CharacterScale(Text& text, int characterIndex, float start, float end, float seconds);

}  // namespace Tweens
