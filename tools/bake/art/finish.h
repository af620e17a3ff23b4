#pragma once

#include "art/picture.h"

/// The looks that the baker gives to pictures which nobody draws.
namespace bake {

inline constexpr Color kPlum{0.42f, 0.31f, 0.43f, 1};
inline constexpr Color kPaper{1, 0.97f, 0.93f, 1};
inline constexpr Color kButter{1, 0.89f, 0.64f, 1};
inline constexpr Color kWood{0.92f, 0.77f, 0.62f, 1};

/// The picture as a cut-out sticker: on a backing that shows for `width` units around it, over a soft shadow.
Picture WithEdge(const Picture& picture, Color edge, float width);
/// A band around the picture's shape.
Picture Ring(const Picture& picture, Color color, float width, float feather = 0);
/// A band just inside the picture's shape, in the colour that it is known by.
Picture ColoredRim(const Picture& picture, float width);
/// The picture in shades of lilac, like a page not yet coloured in.
Picture Uncolored(Picture picture);

}  // namespace bake
