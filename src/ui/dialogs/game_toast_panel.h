#pragma once

#include <optional>
#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text.h"
#include "engine/panels/panels.h"

namespace QuilloryUI {

struct GameToastPanelData {
  std::string contentStr;
  /// In the world. Left out, the toast stands where its layout puts it.
  std::optional<Vec2> originalPos;
};

/// A short text that fades in, stays a moment and goes by itself. Several can be up at once: each new one stands below
/// those still on the screen, so that every one can be read.
class GameToastPanel : public PanelOf<GameToastPanelData> {
 public:
  static void ShowToast(std::string contentStr, std::optional<Vec2> originalPos = {});

 private:
  void OnOpen() override;
  /// Moves the backdrop down until it covers no other toast.
  void StandClearOfOthers();

  Part<CanvasGroup> Bg{this, "Bg"};
  Part<Text> txtToastContent{this, "txtToastContent"};
};

}  // namespace QuilloryUI
