#pragma once

#include <functional>

#include "config/room_records.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/input/event_trigger.h"
#include "engine/scene/part.h"

class Loader;
class RoomItemSolo;

/// What the cells of the item tray report to the level.
struct RoomItemSoloEvents {
  template <class Result>
  using Handler = std::function<Result(const PointerEventData&, RoomItemSolo&)>;

  Handler<void> BeginDragEvent;
  Handler<void> DraggingEvent;
  /// Answers whether the item was put into the room.
  Handler<bool> EndDragEvent;
  Handler<void> ClickEvent;
};

struct RoomItemSoloInitializeParams {
  const cfg::mode2::StickerConfig& BoardRoomItemConf;
  Loader& ResourceLoader;
  RoomItemSoloEvents events;
};

/// A cell of the item tray, from which its item is dragged or tapped into the room. It is hidden while the item is out.
class RoomItemSolo : public Component {
 public:
  void Init(RoomItemSoloInitializeParams params);

  const std::string& StickerId() const { return _boardRoomItemConf->StickerId; }
  /// Whether its item is out of the tray.
  bool IsTriggered() const { return !GetNode().IsActiveSelf(); }
  void UpdateViewAsAppear() { ShowInTray(true); }
  void UpdateViewAsDisappear() { ShowInTray(false); }

 private:
  void ShowInTray(bool isShown);
  void ShowPicture(Loader& loader);

  Part<Image> ImgSelf{this};
  Part<EventTrigger> EventTriggerSelf{this};
  Part<CanvasGroup> CanvasGroupSelf{this};
  const cfg::mode2::StickerConfig* _boardRoomItemConf = nullptr;
  RoomItemSoloEvents _events;
};
