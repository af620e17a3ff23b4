#pragma once

#include <functional>

#include "engine/core/task.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

struct BehaviourMaskPanelData {
  /// Given over a wait on the server, which the player may give up. Its "取消" button and the back key run it once; the
  /// owner then ends the wait, and closes the mask. Without it the mask shows nothing, over a wait that ends by itself.
  Action cancelCallback;
};

/// Swallows every touch while a flow must not be interrupted. That flow opens it on the input-mask layer and closes it.
///
/// Over a wait on the server it says, after a moment, that it is waiting, and a moment later offers a way out.
class BehaviourMaskPanel : public PanelOf<BehaviourMaskPanelData> {
 public:
  /// In the game's unscaled time since the mask opened.
  static constexpr float kShowWaitingAfter = 1;
  static constexpr float kOfferCancelAfter = 3;

  /// Opens it over a wait on the server, on `layer`. The wait asks the result in every frame whether the player has
  /// given up on it.
  static std::function<bool()> OpenOverServerWait(UILayer layer);

 private:
  void OnInit() override;
  void OnOpen() override;
  Task<> ShowWaiting();
  void Cancel();

  Part<Node> Waiting{this, "Waiting"};
  Part<Button> btnCancel{this, "btnCancel"};
  Task<> showing_;
};

}  // namespace QuilloryUI
