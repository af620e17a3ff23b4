#pragma once

#include "engine/panels/panels.h"

namespace QuilloryUI {

struct BehaviourMaskPanelData {};

/// Swallows every touch while a flow must not be interrupted. That flow opens it on the input-mask layer and closes it.
class BehaviourMaskPanel : public PanelOf<BehaviourMaskPanelData> {};

}  // namespace QuilloryUI
