#pragma once

#include "engine/panels/panel.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"

// Pop-ups whose texts and art are all in their layouts.
namespace QuilloryUI {

/// A page to read, with one button that closes it.
template <class PanelData>
class InformationPanel : public PanelOf<PanelData> {
 protected:
  explicit InformationPanel(const char* closeButtonName) : closeButton_(this, closeButtonName) {}

 private:
  void OnInit() override {
    closeButton_->onClick.Register(this, [this] { this->CloseSelf(); });
  }

  Part<Button> closeButton_;
};

struct CopyrightPanelData {};

/// Who made the game's art and sound.
struct CopyrightPanel : InformationPanel<CopyrightPanelData> {
  CopyrightPanel() : InformationPanel("btnOk") {}
};

struct QuennetPanelData {};

/// The promotional page of the home screen.
struct QuennetPanel : InformationPanel<QuennetPanelData> {
  QuennetPanel() : InformationPanel("Button_Close") {}
};

struct FennickPanelData {};

/// The promotional page of the mode selection.
struct FennickPanel : InformationPanel<FennickPanelData> {
  FennickPanel() : InformationPanel("btnClose") {}
};

struct CommingSoonPanelData {
  /// 2, 3, 99 or 100. Any other shows no note.
  int TypeId = 0;
  /// Runs after the panel has closed.
  Action CloseCallback;
};

/// One of four notes about something that is still to come.
class CommingSoonPanel : public PanelOf<CommingSoonPanelData> {
 private:
  void OnInit() override;

  Part<Node> CommingSoonType2{this, "CommingSoonType2"};
  Part<Node> CommingSoonType3{this, "CommingSoonType3"};
  Part<Node> CommingSoonType99{this, "CommingSoonType99"};
  Part<Node> CommingSoonType100{this, "CommingSoonType100"};
  Part<Button> btnOk{this, "btnOk"};
};

}  // namespace QuilloryUI
