#pragma once

#include <initializer_list>

#include "clock/time_displays.h"
#include "engine/canvas/image.h"
#include "engine/io/json_value.h"
#include "engine/panels/panels.h"
#include "engine/widgets/button.h"
#include "foundation/player_game_data.h"

namespace QuilloryUI {

/// One of the three pages of the clock screen, of which one is open at a time.
class ClockPage : public Component {
 public:
  virtual void Init() = 0;
  /// Back to how it starts, with the present settings.
  virtual void Refresh() = 0;
  void Open();
  void Close() { GetNode().SetActive(false); }

 protected:
  static ClockModeSettingData& Settings();
  void OpenSettingsOn(UILayer layer);

 private:
  Part<Button> Button_Setting{this, "Button_Setting"};
};

/// The time of day.
class ClockModeComponent : public ClockPage {
 public:
  void Init() override { OpenSettingsOn(UILayer::Common); }
  void Refresh() override;

 private:
  Part<CurrentTime> currentTime_{this, "CurrentTime"};
};

/// A page that times sessions. It names its state, offers the buttons of that state, and tells the day's total.
class TimerPage : public ClockPage {
 public:
  /// The total can also change by itself, at midnight.
  void Update() override { ShowCumulativeTodayText(); }

 protected:
  virtual PlayerFocusData& Today() const = 0;

  /// Without an icon there is no label.
  void ShowLabel(Sprite icon, std::string text);
  void ShowOnly(std::initializer_list<Button*> buttons);
  void ShowTotal(bool show);
  static void Track(const char* eventName, const char* mode, const JsonObject& more);

  Part<Button> Button_Pause{this, "Button_Pause"};
  Part<Button> Button_Continue{this, "Button_Continue"};
  Part<Button> Button_End{this, "Button_End"};

 private:
  void ShowCumulativeTodayText();

  Part<Image> Image_State{this, "Image_State"};
  Part<Text> txtState{this, "txtState"};
  Part<Text> Text_CumulativeToday{this, "Text_CumulativeToday"};
  Part<Node> CanvasGroup_ButtonsGroup{this, "CanvasGroup_ButtonsGroup"};
  bool showsTotal_ = false;
};

}  // namespace QuilloryUI
