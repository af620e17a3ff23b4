/*
 * Ties the text tags used by layouts and panel keys to the classes they stand for.
 * RegisterGameComponents runs one function for each area of the game, and each of these hands its
 * classes to RegisterComponent through the REGISTER macro. StartFoundation calls it before its
 * other steps, so that the tags are known by the time a layout is loaded or a panel is opened. A
 * new class needs its header above and a line in its group.
 */
#include "app/registry.h"

#include "account/cloud_save_file_panel.h"
#include "clock/clock_mode_panel.h"
#include "clock/clock_mode_setting_panel.h"
#include "clock/pomodoro_mode_componet.h"
#include "clock/setting_widgets.h"
#include "clock/stop_watch_component.h"
#include "collage/game_main_panel.h"
#include "decorate/editor/decorate_main_panel.h"
#include "decorate/menus/room_pickers.h"
#include "decorate/menus/select_decorate_mode_save_file_panel.h"
#include "decorate/menus/unlock_new_decorate_mode_sticker_panel.h"
#include "devtools/authoring/custom_paste_editor_utility.h"
#include "devtools/behaviours/touch_testers.h"
#include "devtools/behaviours/view_testers.h"
#include "devtools/validator/resource_validator.h"
#include "engine/scene/layout.h"
#include "guides/give_way_to_dialogs.h"
#include "guides/guide_finger_panel.h"
#include "guides/guide_mask_panel.h"
#include "guides/layer_intro_panels.h"
#include "guides/mode2_guide_behaviour_mask_panel.h"
#include "menus/home/log_in_panel.h"
#include "menus/popups/information_panels.h"
#include "menus/popups/level_rating_panel.h"
#include "menus/popups/new_mode2_level_unlocked_panel.h"
#include "menus/selection/select_game_mode_panel.h"
#include "menus/selection/select_level_mode2_panel.h"
#include "menus/selection/select_level_panel.h"
#include "menus/settings/select_difficulty_panel.h"
#include "menus/settings/setting_panel.h"
#include "room/panel/game_main_mode2_panel.h"
#include "ui/dialogs/behaviour_mask_panel.h"
#include "ui/dialogs/common_tip_panel.h"
#include "ui/dialogs/exit_game_transition_panel.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/loading_transition.h"
#include "ui/touch/hit_filters.h"
#include "ui/touch/pass_event.h"
#include "ui/touch/press_behaviours.h"
#include "ui/tween_controller.h"
#include "ui/widgets/custom_shadow.h"
#include "ui/widgets/custom_size_fitter.h"
#include "ui/widgets/layout_behaviours.h"
#include "ui/widgets/loading_spinner.h"
#include "ui/widgets/monospaced_text.h"
#include "ui/widgets/skeleton_behaviours.h"
#include "ui/widgets/sticker_name_controller.h"

// The # operator makes the tag from the argument as written, so REGISTER(CountDown) becomes
// RegisterComponent<CountDown>("CountDown"). Renaming a class therefore changes its tag, and the
// layouts and keys that use the old one must change with it. Write the name without its namespace,
// or the qualifier becomes part of the tag.
#define REGISTER(Class) RegisterComponent<Class>(#Class)

using namespace QuilloryUI;

namespace {

void RegisterUi() {
  REGISTER(BehaviourMaskPanel);
  REGISTER(CommonTipPanel);
  REGISTER(ExitGameTransitionPanel);
  REGISTER(GameToastPanel);

  REGISTER(ButtonAlphaRaycastFilter);
  REGISTER(ButtonScaleOnHold);
  REGISTER(CanvasMatchAdjuster);
  REGISTER(CustomShadow);
  REGISTER(CustomSizeFitter);
  REGISTER(DefaultButtonSound);
  REGISTER(EndDragTrigger);
  REGISTER(LoadingSpinner);
  REGISTER(LoadingTransition);
  REGISTER(MonospacedText);
  REGISTER(MovementSlider);
  REGISTER(PassEventToParent);
  REGISTER(SkeletalEffect);
  REGISTER(SkeletonBoneMover);
  REGISTER(SkeletonMeshRaycaster);
  REGISTER(SlidingAreaAutoSize);
  REGISTER(SoloTitleAutoAlpha);
  REGISTER(StickerNameController);
  REGISTER(StickerSoloItemsAutoWidth);
  REGISTER(TweenController);
  REGISTER(UIClickOutsideDetector);
}

// Registered in every run that reaches StartFoundation, not just for a developer's scene, so these
// tags are known in the normal game too.
void RegisterDevtools() {
  REGISTER(ActiveSelfTester);
  REGISTER(CustomPasteEditorUtility);
  REGISTER(MultiTouchTest);
  REGISTER(MultiTouchTestBg);
  // The validator scene adds this class by type on the bare engine and does not depend on this
  // line.
  REGISTER(ResourceValidator);
  REGISTER(SkeletonBoneVectorTester);
  REGISTER(Test2);
}

void RegisterAccount() { REGISTER(CloudSaveFilePanel); }

void RegisterGuides() {
  REGISTER(GuideFingerPanel);
  REGISTER(GuideMaskPanel);
  REGISTER(LayerIntro1Panel);
  REGISTER(LayerIntro2Panel);
  REGISTER(Mode2GuideBehaviourMaskPanel);

  REGISTER(CircleGuide);
  REGISTER(GiveWayToDialogs);
  REGISTER(GuideController);
  REGISTER(MultiTargetGuide);
  REGISTER(RectGuide);
  REGISTER(RoleTalkController);
}

// Only the main panel's header is included from the collage folder; the other classes here arrive
// through the headers included above, so a change to those includes can stop this function
// compiling.
void RegisterCollage() {
  REGISTER(GameMainPanel);

  REGISTER(DayDreamModeDialog);
  REGISTER(DayDreamModeDialogController);
  REGISTER(DraggingStickerSolo);
  REGISTER(StickerInScene);
  REGISTER(StickerSolo);
}

void RegisterMenus() {
  REGISTER(CommingSoonPanel);
  REGISTER(CopyrightPanel);
  REGISTER(FennickPanel);
  REGISTER(LevelRatingPanel);
  REGISTER(QuennetPanel);
  REGISTER(SelectDifficultyPanel);
  REGISTER(SettingPanel);
  REGISTER(LogInPanel);
  REGISTER(NewMode2LevelUnlockedPanel);
  REGISTER(SelectGameModePanel);
  REGISTER(SelectLevelMode2Panel);
  REGISTER(SelectLevelPanel);
  REGISTER(FgCloudPrefab);
  REGISTER(LevelEntranceMode2);
  REGISTER(LevelEntrancePrefab);
  REGISTER(LevelSection);
  REGISTER(LevelSectionMode2);
}

// As with the collage, one header from the room folder is named above, and the other classes must
// be reached through includes.
void RegisterRoom() {
  REGISTER(GameMainMode2Panel);

  REGISTER(CustomPasteController);
  REGISTER(CustomPasteSoloController);
  REGISTER(DraggingLineDrawer);
  REGISTER(RoomItem);
  REGISTER(RoomItemSolo);
}

void RegisterClock() {
  REGISTER(ClockModePanel);
  REGISTER(ClockModeSettingPanel);

  REGISTER(ClickLabelColorChangeToggle);
  REGISTER(ClockModeComponent);
  REGISTER(CountDown);
  REGISTER(CurrentTime);
  REGISTER(ModeToggle);
  REGISTER(PatternSelection);
  // The tag follows this spelling letter for letter, so a layout has to write
  // "PomodoroModeComponet".
  REGISTER(PomodoroModeComponet);
  REGISTER(StopWatch);
  REGISTER(StopWatchComponent);
  REGISTER(TimeModeRoom);
}

void RegisterDecorate() {
  REGISTER(DecorateMainPanel);
  REGISTER(SelectDecorateBgPanel);
  REGISTER(SelectDecorateModeSaveFilePanel);
  REGISTER(SelectDecorateTypePanel);
  REGISTER(UnlockNewDecorateModeStickerPanel);

  REGISTER(DecorateRoomPicture);
  REGISTER(DecorateSaveFileItem);
  // The suffix Prefab is part of the class name and so of the tag; "DecorateStickerInBoard" alone
  // would match nothing registered here.
  REGISTER(DecorateStickerInBoardPrefab);
  REGISTER(DecorateStickerInBoardSubTabPrefab);
  REGISTER(DecorateStickerInBoardTabPrefab);
  REGISTER(DecorateStickerInScenePrefab);
  REGISTER(NewUnlockDecorateStickerPrefab);
  REGISTER(PlacedStickers);
  REGISTER(SceneGestures);
  REGISTER(SelectDecorateBgItem);
  REGISTER(StickerLibrary);
  REGISTER(StickerToolbar);
}

}  // namespace

// No class appears in two groups, so each tag is registered once per call. A group function takes
// effect only when it is called here.
void RegisterGameComponents() {
  RegisterUi();
  RegisterDevtools();
  RegisterAccount();
  RegisterGuides();
  RegisterCollage();
  RegisterRoom();
  RegisterClock();
  RegisterDecorate();
  RegisterMenus();
}
