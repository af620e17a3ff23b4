#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/imgui/gui.h"
#include "engine/scene/component.h"

/// The base of a developer's tool that covers the screen with an immediate-mode GUI.
///
/// `OnGui` runs once in every frame, drawn or not, and gets the first finger, the wheel and the keyboard. Nothing of
/// the GUI is in memory until the first pass.
class GuiWindow : public Component {
 public:
  struct Skin {
    /// Screen units to one unit of the virtual canvas.
    float scale = 1;
    /// In units of the virtual canvas.
    float fontSize = 26;

    bool operator==(const Skin&) const = default;
  };

  GuiWindow();
  ~GuiWindow() override;

  /// What the last pass showed, so that a test can read it and touch it.
  const std::vector<Gui::Item>& ShownItems() const { return shown_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Draw(DrawList& list, const DrawState& state) override;

 protected:
  virtual Skin GetSkin() const { return {}; }
  virtual void OnGui(Gui& gui) = 0;

 private:
  struct Context;
  /// A key by its name, or finished text.
  struct Stroke {
    std::string key;
    std::string text;
  };

  void FeedInput();
  void SetTypingArea(const std::optional<Rect>& area);

  std::unique_ptr<Context> context_;
  std::deque<Stroke> strokes_;  // one is taken in each frame, which keeps their order
  std::vector<Gui::Item> shown_;
  bool isTyping_ = false;
};
