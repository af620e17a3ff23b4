/*
 * Puts up the level's pictures and sizes the room around them. The room picture comes first,
 * because the room, the frame and the overlays take their size from it; the chapter's kind then
 * decides between a shared scene, a frame or neither. The camera later reads the bounding picture
 * and the resting position from here.
 */
#include "collage/parts/room_backdrop.h"

#include <algorithm>

#include "collage/game_main_panel.h"
#include "config/catalogue.h"
#include "foundation/asset_name.h"
#include "ui/art.h"

void RoomBackdrop::Show() {
  const cfg::mode1::Level& level = panel.LevelConfig();
  Node& room = *panel.camera.Room;
  ShowArt(*SelectedRoomBg, panel.loader, "roombg", AssetName::RoomBg(level.LevelId));
  SelectedRoomBg->GetNode().SetLocalPosition(panel.LayerOffset());
  room.SetSize(SelectedRoomBg->GetNode().Size());
  // The room starts at its smallest zoom. This has to precede `ShowSharedScene`, which reads the
  // zoom back from the room's scale.
  room.SetLocalScale(level.MagnifierSettings.Min);

  if (Extensions::IsIrregular(panel.Chapter())) {
    ShowSharedScene();
  } else if (panel.Chapter().ChapterType == cfg::mode1::ChapterType::Frame) {
    ShowFrame();
  }
  ShowOverlay(*SelectedRoomBgCover, level.HasForegroundCover, "roombg", AssetName::RoomBgCover(level.LevelId));
  ShowOverlay(*imgShadow, level.HasPassLight, "levelcompletelight", AssetName::LevelCompleteLight(level.LevelId));
}

void RoomBackdrop::ShowSharedScene() {
  WorkingSpaceBg->GetNode().SetActive(true);
  ChapterBg->GetNode().SetActive(true);
  ShowArt(*ChapterBg, panel.loader, "chapterbg", AssetName::ChapterBg(panel.Chapter().ChapterId));
  // Cancels the level's offset within the scene. An offset of (300, -100) at zoom 0.5 gives (-150,
  // 50).
  defaultRoomPos = -panel.LayerOffset() * panel.camera.Zoom();
  panel.camera.Room->SetAnchoredPosition(defaultRoomPos);

  // The clouds wait behind the scene for the finale.
  constexpr Vec2 kFarCloudsPosition{0, 151};
  constexpr Vec2 kNearCloudsPosition{0, -300};
  // The parent is changed first, because the sibling order and the anchored position are relative
  // to it.
  Image_Cloud->SetParent(*panel.camera.StickerInSceneItems);
  Image_Cloud->SetAsFirstSibling();
  Image_Cloud->SetAnchoredPosition(kFarCloudsPosition);
  Image_GameOverCloud->GetNode().SetAnchoredPosition(kNearCloudsPosition);
}

void RoomBackdrop::ShowFrame() {
  const Vec2 pictureSize = SelectedRoomBg->GetNode().Size();
  FrameModeFrame->SetActive(true);
  // Adds 40 to each axis in total: a picture of 1000 by 800 gets a frame of 1040 by 840.
  FrameModeFrame->SetSize(pictureSize + kFrameWidth);
  imgMagnifierBg->SetSprite(panel.loader.Load<Texture>("uibg", "FrameModeBg"));
  Image_Cloud->SetActive(false);

  const float paddedWidth = pictureSize.x + 2 * panel.LevelConfig().Padding.X;
  Image_FrameModeBg->SetActive(true);
  Image_FrameModeBg->SetPosition(Vec3(0));
  // Grows both axes by one factor to cover the padded width, and never shrinks. For 1200 padded, a
  // background 800 wide grows by 1.5, while one 1500 wide keeps its size.
  Image_FrameModeBg->SetSize(Image_FrameModeBg->Size() * std::max(paddedWidth / Image_FrameModeBg->Size().x, 1.f));
}

void RoomBackdrop::ShowOverlay(Image& image, bool isThere, std::string_view bundle, const std::string& asset) {
  image.GetNode().SetActive(isThere);
  // A level without this overlay loads nothing for it.
  if (!isThere) return;
  image.SetSprite(panel.loader.Load<Texture>(bundle, asset));
  image.GetNode().SetSize(SelectedRoomBg->GetNode().Size());
  image.GetNode().SetLocalPosition(panel.LayerOffset());
}

const Node& RoomBackdrop::GetMagnifierBoundRect() const {
  // In a shared scene the view may roam beyond the level's own corner, so the whole scene is the
  // limit.
  return (Extensions::IsIrregular(panel.Chapter()) ? ChapterBg : SelectedRoomBg)->GetNode();
}
