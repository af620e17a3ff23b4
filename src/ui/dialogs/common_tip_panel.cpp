#include "ui/dialogs/common_tip_panel.h"

namespace QuilloryUI {

void CommonTipPanel::OnInit() {
  btnConfirm->onClick.Register(this, [this] { Answer(data.confirmCallback); });
  btnCancel->onClick.Register(this, [this] { Answer(data.cancelCallback); });
  btnGetit->onClick.Register(this, [this] { Answer(data.getItCallback); });
}

void CommonTipPanel::OnOpen() {
  isAnswered_ = false;
  txtTitle->SetText(data.titleStr);
  txtContent->SetText(data.contentStr);
  txtContent->SetAlignment(data.contentTextAlignmentOptions);
  txtContent->GetNode().SetAnchoredY(data.contentPosY);
  btnConfirm->GetNode().SetActive(data.confirmCallback != nullptr);
  btnCancel->GetNode().SetActive(data.cancelCallback != nullptr);
  // A tip without any action would have nothing to close it: it gets its got-it button, which closes it.
  const bool hasNoAction = !data.confirmCallback && !data.cancelCallback && !data.getItCallback;
  btnGetit->GetNode().SetActive(data.getItCallback != nullptr || hasNoAction);
}

void CommonTipPanel::Answer(Action action) {
  isAnswered_ = true;
  if (action) action();
  if (isAnswered_) CloseSelf();  // unless the action has put another tip into this dialog
}

}  // namespace QuilloryUI
