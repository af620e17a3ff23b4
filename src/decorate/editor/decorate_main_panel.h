#pragma once

#include <optional>

#include "decorate/editor/scene_gestures.h"
#include "decorate/editor/sticker_library.h"
#include "decorate/editor/sticker_toolbar.h"
#include "engine/panels/panels.h"

namespace QuilloryUI {

struct DecorateMainPanelData {};

/// The collage editor, on the work that `DecorateModeFlow` names. "Save and exit" writes the work, and so does a pause
/// or the end of the game, which keep the player in the editor.
///
/// The panel has the room, the photo mode and the buttons along the top. The stickers, the gestures, the toolbar and
/// the library are components of its layout.
class DecorateMainPanel : public PanelOf<DecorateMainPanelData> {
 public:
  Part<PlacedStickers> stickers{this, "SceneArea"};

 private:
  struct View {
    Vec2 sceneAreaAnchoredBeforePhoto;
    Vec3 sceneAreaScaleBeforePhoto;
    Vec2 viewportAnchoredBeforePhoto;
  };

  void OnInit() override;
  void OpenWork();
  void BuildRoom();
  void SetSceneView(Vec2 position, float scale);
  void RefreshUndoRedoButtons();
  void OnClickChangeRoomBg();
  void OnRoomBgPicked(int roomType, int bgKey);
  void EnterPhotoMode();
  void ExitPhotoMode();
  void ShowControls(bool show);
  /// The work with its stickers and its view brought up to date; in photo mode, the view from before it.
  DecorateMode::DecorateSaveData& WorkToStore();
  void OnClickSaveAndExit();

  Part<Node> SceneArea{this, "SceneArea"};
  Part<Node> SceneAreaViewPort{this, "SceneAreaViewPort"};
  Part<SceneGestures> SceneBehaviourArea{this, "SceneBehaviourArea"};
  Part<Node> imgBgTaizi{this, "imgBgTaizi"};
  /// Holds the backgrounds and the stickers, and shrinks them together so that a tall room opens in full view.
  Part<Node> RoomFrame{this, "RoomFrame"};
  Part<Node> RoomBgRoot{this, "RoomBgRoot"};
  Part<Node> TopBtnArea{this, "TopBtnArea"};
  Part<Button> btnPrevStep{this, "btnPrevStep"};
  Part<Button> btnNextStep{this, "btnNextStep"};
  Part<Button> btnPhoto{this, "btnPhoto"};
  Part<Button> btnChangeRoomBg{this, "btnChangeRoomBg"};
  Part<Button> btnSaveAndExit{this, "btnSaveAndExit"};
  Part<StickerToolbar> StickerToolBarArea{this, "StickerToolBarArea"};
  Part<StickerLibrary> library_{this, "Library"};

  Loader loader;
  /// Its stickers and its view are brought up to date when it is stored.
  std::optional<DecorateMode::DecorateSaveData> currSave;
  /// Set while in photo mode.
  std::optional<View> viewBeforePhoto_;
};

}  // namespace QuilloryUI
