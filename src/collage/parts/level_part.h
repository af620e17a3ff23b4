#pragma once

#include "engine/scene/part.h"

namespace QuilloryUI {
class GameMainPanel;
}

/// One concern of the collage level's panel. It is a member of the panel, binds its own nodes of the panel's layout,
/// ends with the panel, and reaches the other concerns through it.
class LevelPart : public Object {
 public:
  explicit LevelPart(QuilloryUI::GameMainPanel& panel);

 protected:
  QuilloryUI::GameMainPanel& panel;
  /// The same panel, for binding parts.
  Component* const layout;
};
