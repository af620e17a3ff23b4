/*
 * Builds tweens for common properties of nodes, graphics, images, groups, materials and texts.
 * Most pair a getter and a setter in a Property and hand them to Whole or OneAxis, which pass them
 * on to To; that reads the start value when the tween begins and writes a blend at each step. The
 * lambdas hold targets by reference, so the target is also given as the owner, which stops the
 * tween when the target is over.
 */
#include "engine/tween/tweens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/graphics/material.h"

namespace Tweens {
namespace {

// The signatures must match exactly: a const getter that returns by value, and a setter that takes
// a value.
template <class Target, class Value>
struct Property {
  Value (Target::*get)() const;
  void (Target::*set)(Value);
};

constexpr Property<Node, Vec3> kPosition{&Node::Position, &Node::SetPosition};
constexpr Property<Node, Vec3> kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property<Node, Vec2> kAnchoredPosition{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Property<Node, Vec2> kSizeDelta{&Node::SizeDelta, &Node::SetSizeDelta};
constexpr Property<Node, Vec3> kScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr Property<Node, float> kRotation{&Node::Rotation, &Node::SetRotation};
constexpr Property<Graphic, Color> kColor{&Graphic::GetColor, &Graphic::SetColor};
constexpr Property<Image, float> kFillAmount{&Image::FillAmount, &Image::SetFillAmount};

constexpr int kX = 0;
constexpr int kY = 1;
// The index of alpha in a Color, which OneAxis treats as one more axis.
constexpr int kAlpha = 3;

template <class Target, class Value>
Tween Whole(Target& target, Property<Target, Value> property, Value end, float seconds) {
  return To(
      target, [&target, property] { return (target.*property.get)(); },
      [&target, property](Value value) { (target.*property.set)(value); }, end, seconds);
}

template <class Target, class Value>
Tween OneAxis(Target& target, Property<Target, Value> property, int axis, float end, float seconds) {
  // The whole value is read afresh at each step and one component replaced, so MoveX and MoveY can
  // run on one node together, or other code can move the remaining axes meanwhile.
  const auto set = [&target, property, axis](float value) {
    Value whole = (target.*property.get)();
    whole[axis] = value;
    (target.*property.set)(whole);
  };
  return To(target, [&target, property, axis] { return (target.*property.get)()[axis]; }, set, end, seconds);
}

}  // namespace

Tween Move(Node& node, Vec3 end, float seconds) { return Whole(node, kPosition, end, seconds); }
Tween MoveX(Node& node, float end, float seconds) { return OneAxis(node, kPosition, kX, end, seconds); }
Tween MoveY(Node& node, float end, float seconds) { return OneAxis(node, kPosition, kY, end, seconds); }
Tween LocalMove(Node& node, Vec3 end, float seconds) { return Whole(node, kLocalPosition, end, seconds); }
Tween LocalMoveX(Node& node, float end, float seconds) { return OneAxis(node, kLocalPosition, kX, end, seconds); }
Tween LocalMoveY(Node& node, float end, float seconds) { return OneAxis(node, kLocalPosition, kY, end, seconds); }
Tween AnchorPos(Node& node, Vec2 end, float seconds) { return Whole(node, kAnchoredPosition, end, seconds); }
Tween AnchorPosX(Node& node, float end, float seconds) { return OneAxis(node, kAnchoredPosition, kX, end, seconds); }
Tween AnchorPosY(Node& node, float end, float seconds) { return OneAxis(node, kAnchoredPosition, kY, end, seconds); }
Tween SizeDelta(Node& node, Vec2 end, float seconds) { return Whole(node, kSizeDelta, end, seconds); }
Tween Scale(Node& node, Vec3 end, float seconds) { return Whole(node, kScale, end, seconds); }
Tween Scale(Node& node, float end, float seconds) { return Scale(node, Vec3(end), seconds); }
// Degrees are blended as plain numbers, not by the shorter way round: from 350 to 10 the node
// turns back through 180.
Tween Rotate(Node& node, float endDegrees, float seconds) { return Whole(node, kRotation, endDegrees, seconds); }
Tween Fade(Graphic& graphic, float endAlpha, float seconds) {
  return OneAxis(graphic, kColor, kAlpha, endAlpha, seconds);
}
// This writes alpha as well, so with a Fade on the same graphic the one that is applied later in
// the frame wins.
Tween Tint(Graphic& graphic, Color end, float seconds) { return Whole(graphic, kColor, end, seconds); }
Tween Fill(Image& image, float endAmount, float seconds) { return Whole(image, kFillAmount, endAmount, seconds); }

Tween Fade(CanvasGroup& group, float endAlpha, float seconds) {
  return To(group, [&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, endAlpha, seconds);
}

// The lambdas share ownership of the material, so it lives at least as long as they do; the owner
// only decides when the tween stops.
Tween MaterialFloat(Lifetime owner, std::shared_ptr<Material> material, std::string property, float end,
                    float seconds) {
  return To(
      std::move(owner), [=] { return material->GetFloat(property); },
      [=](float value) { material->SetFloat(property, value); }, end, seconds);
}

Tween TypeText(Text& text, std::string content, float seconds) {
  text.SetText(std::move(content));
  // Hidden at once, because the tween writes nothing before the next Advance, or before its delay
  // is over.
  text.SetMaxVisibleCharacters(0);
  const auto show = [&text](float share) {
    // The share is already eased. With 20 characters and the default out-quad curve, 15 are shown
    // at half time; a linear curve shows 10. The end sets kAllCharacters in place of a count.
    text.SetMaxVisibleCharacters(share < 1 ? RoundToInt(share * text.CharacterCount()) : Text::kAllCharacters);
  };
  return To(text, [] { return 0.f; }, show, 1.f, seconds);
}

Tween CharacterScale(Text& text, int characterIndex, float start, float end, float seconds) {
  const auto set = [&text, characterIndex](float scale) { text.SetCharacterScale(characterIndex, scale); };
  // The start is given, not read from the text, and is first applied when the tween begins; during
  // a delay the character keeps the scale it has.
  return To(text, [start] { return start; }, set, end, seconds);
}

}  // namespace Tweens
