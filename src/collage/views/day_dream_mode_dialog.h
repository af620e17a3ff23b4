#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

/// One speech bubble of the ending dialogue. It grows out of its tail beside the speaker, and spells its line out.
class DayDreamModeDialog : public Component {
 public:
  /// Moves the pivot and leaves the rectangle where it is.
  static void SetPivot(Node& rect, Vec2 pivot);

  void ShowDialog(std::string name, std::string content, const Node& target);
  /// Shrinks away, calls back and destroys itself.
  void CloseDialog(std::function<void(DayDreamModeDialog&)> onClosed);
  bool IsCompleted() const;
  /// Shows the whole line at once.
  void Complete();

 private:
  void FitToTexts();
  /// Returns whether it went above the target.
  bool PlaceBeside(const Node& target);
  Node& PointTailAt(const Node& target, bool isAbove);
  void PlayReveal();

  Part<Node> imgDialogBg{this};
  Part<Text> txtDialog{this, "txtDialog"};
  Part<Node> imgRoleNameBg{this, "imgRoleNameBg"};
  Part<Text> txtRoleName{this, "txtRoleName"};
  Part<Node> TopTailArea{this, "TopTailArea"};
  Part<Node> TopStraightTail{this, "TopStraightTail"};
  Part<Node> TopSlantedTail{this, "TopSlantedTail"};
  Part<Node> BotTailArea{this, "BotTailArea"};
  Part<Node> BotStraightTail{this, "BotStraightTail"};
  Part<Node> BotSlantedTail{this, "BotSlantedTail"};
  Part<SkeletonGraphic> LeftBotDeco{this, "LeftBotDeco"};
  std::vector<Tween> playingTweens;
};
