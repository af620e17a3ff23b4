#pragma once

#include <algorithm>

#include "engine/canvas/text.h"
#include "engine/scene/screen.h"
#include "foundation/event_track_manager.h"
#include "foundation/quillory.h"
#include "guides/guide_manager.h"
#include "support/game_test.h"
#include "support/room_player.h"

/// A test that plays a room, with the tutorials out of the way unless it brings them back.
class RoomTest : public GameTest, public RoomPlayer {
 protected:
  RoomTest() : RoomPlayer(static_cast<Player&>(*this)) { SkipTutorials(); }

  PlayerLevelProgressMode2Data& Progress() const { return RoomSave(roomId).Progress(); }
  const cfg::mode2::LevelMode2& Config() const { return Quillory::TbLevelMode2().Get(roomId); }
  static std::string Toast() { return TryFind("txtToastContent") ? Find<Text>("txtToastContent").GetText() : ""; }

  void OpenUnpacked(int count) {
    SkipAhead(roomId, count);
    Open(roomId);
  }
  /// Plays the room's cleaning, then the unpacking lesson up to its drag, with the item out of the box.
  void ReachTheUnpackingDrag() {
    using GuideManager::UnpackModeGuide;
    Save().completedUnpackModeGuide = false;
    Open(roomId);
    Clean();
    WaitUntil([] { return GuideManager::InStep(UnpackModeGuide, 1); });
    Wait(1);
    TapAt(CenterOf(Find("btnGenerateNewRoomItem")));
    WaitUntil([] { return GuideManager::InStep(UnpackModeGuide, 2); });
    Wait(1);
  }
  void Leave(std::string_view button = "Button_GoBack") {
    Tap(button);
    WaitUntil([] { return !TryFind("ExitGameTransitionPanel"); });
  }
  /// The first root item that passes the test.
  template <class Test>
  static RoomItem& FirstItem(Test test) {
    for (const auto& [id, item] : Room().Items()) {
      if (!item->GetIsChildItem() && test(*item)) return *item;
    }
    throw std::runtime_error("the room has no such item");
  }

  int roomId = 20001;
};

/// Collects the analytics events whose names contain a word.
struct EventCapture : Object {
  explicit EventCapture(std::string word) {
    EventTrackManager::Captured().Register(this, [this, word](const std::string& name, const JsonObject& properties) {
      if (name.find(word) != std::string::npos)
        events.push_back(name + ": " + EventTrackManager::DictToString(properties));
    });
  }
  std::vector<std::string> events;
};
