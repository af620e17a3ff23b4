#pragma once

#include <string>

#include "devtools/validator/validation_run.h"
#include "engine/imgui/gui_window.h"

/// The window of the developer's tool that finds missing and damaged assets of the collage mode.
///
/// The query is on the left and the report on the right; the rules replace both on demand. It loads the tables itself,
/// and so needs nothing of the game's start sequence.
class ResourceValidator : public GuiWindow {
 public:
  const ValidationRun& Run() const { return run_; }

  void Start() override;

 protected:
  Skin GetSkin() const override;
  void OnGui(Gui& gui) override;

 private:
  void DrawLeftPanel(Gui& gui);
  void DrawModeRow(Gui& gui, QueryMode mode, const std::string& label, std::string* ids);
  void DrawProgress(Gui& gui) const;
  void DrawRightPanel(Gui& gui);
  void DrawRulesWindow(Gui& gui, float width, float height);
  void CopyReport() const;

  ValidationQuery query_;
  ValidationRun run_{PartOf{*this}};
  Vec2 outputScroll{0};
  Vec2 rulesScroll{0};
  bool showRules = false;
  bool initialized = false;
  bool initFailed = false;
  std::string initError;
};
