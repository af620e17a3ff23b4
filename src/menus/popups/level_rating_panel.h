#pragma once

#include "engine/canvas/text.h"
#include "engine/core/observable.h"
#include "engine/panels/panel.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"

namespace QuilloryUI {

struct LevelRatingPanelData {
  Action CompleteCallback;
  std::string question;
  /// From the best score to the worst.
  std::string selection1, selection2, selection3, selection4, selection5;
  /// The caption of the text field.
  std::string suggestion;
};

/// Asks how the player liked the selected level, and reports the answer to analytics.
class LevelRatingPanel : public PanelOf<LevelRatingPanelData> {
 private:
  void OnInit() override;
  void ShowCheckMark(int index, bool shown);
  void Submit();

  Part<Text> txtQuestion{this, "txtQuestion"};
  Part<Node> Answer{this, "Answer"};
  Part<Text> txtSelection1{this, "txtSelection1"};
  Part<Text> txtSelection2{this, "txtSelection2"};
  Part<Text> txtSelection3{this, "txtSelection3"};
  Part<Text> txtSelection4{this, "txtSelection4"};
  Part<Text> txtSelection5{this, "txtSelection5"};
  Part<Text> txtSuggestion{this, "txtSuggestion"};
  Part<InputField> InputSuggestion{this, "InputSuggestion"};
  Part<Button> btnSubmit{this, "btnSubmit"};
  /// -1 while nothing is chosen.
  Observable<int> _selectedIndex{-1};
};

}  // namespace QuilloryUI
