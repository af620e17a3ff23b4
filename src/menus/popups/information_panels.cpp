/*
 * Shows the one note whose number equals `TypeId`, and on a press closes the panel before it runs
 * the caller's callback.
 */
#include "menus/popups/information_panels.h"

namespace QuilloryUI {

void CommingSoonPanel::OnInit() {
  CommingSoonType2->SetActive(data.TypeId == 2);
  CommingSoonType3->SetActive(data.TypeId == 3);
  CommingSoonType99->SetActive(data.TypeId == 99);
  CommingSoonType100->SetActive(data.TypeId == 100);
  btnOk->onClick.Register(this, [this, callback = data.CloseCallback] {
    CloseSelf();
    if (callback) callback();
  });
}

}  // namespace QuilloryUI
