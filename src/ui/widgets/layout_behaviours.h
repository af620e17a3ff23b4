#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/scene/part.h"

class Slider;

// Small rules of size and place that act wherever a layout puts them. An attribute that refers to another node holds
// its name, and the one nearest in the tree is meant.

/// Makes the canvas scaler on its node match the width on a narrow screen and the height on a wide one.
class CanvasMatchAdjuster : public Component {
 public:
  void Awake() override;
};

/// Scrolls a tall node with the slider on its own node, and hides the slider when there is nothing to scroll.
///
/// Attributes: `movableGameObjRectTransform`, `limitRangeRectTransform`.
class MovementSlider : public Component {
 public:
  void TrigerSlider(float value);

  void Configure(const Attributes& attributes) override;
  void Start() override;

 private:
  std::string movableName_;
  std::string limitName_;
  Handle<Node> movable_;
  float maxPositionY = 0;
};

/// Sizes the sliding area of a scroll bar so that the picture on its handle stays on the track.
///
/// Below it: "Handle" and "HandleImg".
class SlidingAreaAutoSize : public Component {
 public:
  void Update() override;

 private:
  Part<Node> handle_{this, "Handle"};
  Part<Node> handleImg_{this, "HandleImg"};
};

/// Fades the tray's title in as the sheet scrolls under it.
///
/// Attribute: `Content`.
class SoloTitleAutoAlpha : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void Start() override;
  void Update() override;

 private:
  Part<Graphic> graphic_{this};
  std::string contentName_;
  Handle<Node> content_;
};

/// Widens the tray to the canvas, up to a limit.
///
/// Attribute: `MaxWidth`.
class StickerSoloItemsAutoWidth : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void Awake() override;

 private:
  int MaxWidth = 0;
};
