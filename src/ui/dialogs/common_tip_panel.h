#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

/// Each button shows only when it has an action. With none at all, the got-it button shows.
struct CommonTipPanelData {
  std::string titleStr;
  std::string contentStr;
  Action confirmCallback;
  Action cancelCallback;
  Action getItCallback;
  float contentPosY = -120;
  TextAlignment contentTextAlignmentOptions = TextAlignment::Center;
};

/// The dialog for notices and questions, opened on the pop-up layer. A button runs its action and then closes it.
class CommonTipPanel : public PanelOf<CommonTipPanelData> {
 private:
  void OnInit() override;
  void OnOpen() override;
  void Answer(Action action);

  Part<Text> txtTitle{this, "txtTitle"};
  Part<Text> txtContent{this, "txtContent"};
  Part<Button> btnConfirm{this, "btnConfirm"};
  Part<Button> btnCancel{this, "btnCancel"};
  Part<Button> btnGetit{this, "btnGetit"};
  bool isAnswered_ = false;
};

}  // namespace QuilloryUI
