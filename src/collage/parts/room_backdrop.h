#pragma once

#include "collage/parts/level_part.h"
#include "engine/canvas/image.h"

/// The pictures around the slots, as the kind of chapter has them: a room by itself, a picture in a frame, or one
/// corner of a scene that several levels share.
class RoomBackdrop : public LevelPart {
 public:
  using LevelPart::LevelPart;

  void Show();
  /// The picture that the view may not leave.
  const Node& GetMagnifierBoundRect() const;

  /// How much larger than the picture its frame is.
  static constexpr float kFrameWidth = 40;

  /// Where the room rests when the level is in the middle of the view.
  Vec2 defaultRoomPos{0};
  Part<Image> SelectedRoomBg{layout, "SelectedRoomBg"};
  Part<Image> SelectedRoomBgCover{layout, "SelectedRoomBgCover"};
  Part<Image> ChapterBg{layout, "ChapterBg"};
  Part<Image> WorkingSpaceBg{layout, "WorkingSpaceBg"};
  Part<Image> imgMagnifierBg{layout, "imgMagnifierBg"};
  Part<Node> Image_Cloud{layout, "Image_Cloud"};
  Part<Image> Image_GameOverCloud{layout, "Image_GameOverCloud"};
  /// The light of the finished room.
  Part<Image> imgShadow{layout, "imgShadow"};

 private:
  void ShowSharedScene();
  void ShowFrame();
  void ShowOverlay(Image& image, bool isThere, std::string_view bundle, const std::string& asset);

  Part<Node> FrameModeFrame{layout, "FrameModeFrame"};
  Part<Node> Image_FrameModeBg{layout, "Image_FrameModeBg"};
};
