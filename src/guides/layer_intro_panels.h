#pragma once

#include "engine/panels/panels.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

struct LayerIntro1PanelData {};
struct LayerIntro2PanelData {};

/// After the very first paste: stickers lie in layers, and the difficulty decides how much that matters.
class LayerIntro1Panel : public PanelOf<LayerIntro1PanelData> {
 private:
  void OnInit() override;

  Part<Button> btnSelectDifficulty{this, "btnSelectDifficulty"};
  Part<Button> btnOk{this, "btnOk"};
};

/// In the standard and challenge difficulties: what a wrong order looks like, and how it is put right.
class LayerIntro2Panel : public PanelOf<LayerIntro2PanelData> {
 private:
  void OnInit() override;

  Part<Button> btnOk{this, "btnOk"};
};

}  // namespace QuilloryUI
