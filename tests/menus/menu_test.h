#pragma once

#include "config/catalogue.h"
#include "engine/canvas/text.h"
#include "foundation/event_track_manager.h"
#include "foundation/quillory.h"
#include "menus/selection/level_entrance_prefab.h"
#include "support/game_test.h"
#include "ui/dialogs/game_toast_panel.h"
#include "ui/screens.h"

/// A test that reads what the menus show.
class MenuTest : public GameTest {
 protected:
  static std::string TextOf(std::string_view path) { return Find<Text>(path).GetText(); }

  /// Waits for a toast, and takes it away.
  std::string TakeToast() {
    WaitUntil([] { return TryFind("txtToastContent"); });
    const std::string text = TextOf("txtToastContent");
    Panels::Close<QuilloryUI::GameToastPanel>();
    return text;
  }

  /// The entrance of a collage level on the open page.
  static Node& Entrance(int levelId) {
    for (auto* entrance : Find("Levels").GetComponentsInChildren<QuilloryUI::LevelEntrancePrefab>()) {
      if (entrance->LevelId() == levelId) return entrance->GetNode();
    }
    throw std::runtime_error("the page has no entrance of level " + std::to_string(levelId));
  }

  static void CompleteChapter(int chapterId) {
    for (const int levelId : Extensions::GetAllLevelIds(Quillory::TbChapter().Get(chapterId), Quillory::Tables())) {
      Save().GetLevelData(levelId).levelStatus = LevelStatus::Completed;
    }
  }

  /// Taps a navigation button, and waits for the page to slide in.
  void Turn(std::string_view button) {
    Tap(button);
    WaitFor("Button_Back");
  }

  /// From now on notes this run's analytics events in `events`, each as its name and its properties.
  void RecordEvents() {
    EventTrackManager::Captured().Register(Lifetime::WholeRun(),
                                           [this](const std::string& name, const JsonObject& values) {
                                             events.push_back(name + " " + EventTrackManager::DictToString(values));
                                           });
  }

  std::vector<std::string> events;
};
