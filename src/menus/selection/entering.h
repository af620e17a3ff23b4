#pragma once

#include "engine/tween/tween.h"
#include "ui/loading_transition.h"

class Node;

// What the level selections of both modes share on the way from an entrance to the next screen.
namespace QuilloryUI {

/// What a transition opens: the level, or the clock over the finished level.
enum class EnterGameType { Quillory = 0, ClockMode = 1 };

/// The level selection of one mode, as the mode selection above it sees it.
class IChapterPagedSubPanel {
 public:
  /// `animationDir` is 0 to redraw in place, 1 to slide in from the right and -1 from the left.
  virtual void RefreshChapter(int chapterId, int animationDir) = 0;
  /// Drops the page, loads the next screen and closes the menus. `skipAnim` goes straight to the loading.
  virtual void PlayTransition2GameAnim(EnterGameType type, bool skipAnim) = 0;

 protected:
  ~IChapterPagedSubPanel() = default;
};

/// Blocks input and starts the transitions of the open menus, for the selected level.
void LeaveMenusFor(EnterGameType type);
LoadingTransition::Preload PreloadOf(EnterGameType type);
void AddEnterClockTrack();

/// The squeeze of a pressed entrance.
void PlayPressAnimation(Node& entrance);
/// A small hop, and then a fall to the anchored height `endY`.
Sequence HopAndFall(Node& node, float endY);
/// When the fall of `HopAndFall` begins and how long it takes, in seconds.
inline constexpr float kFallStart = 0.566f;
inline constexpr float kFallSeconds = 0.3f;

}  // namespace QuilloryUI
