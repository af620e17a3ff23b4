#pragma once

#include "collage/views/day_dream_mode_dialog.h"
#include "collage/views/sticker_in_scene.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

/// Lets the stickers of a finished room talk. A tap shows the rest of a line, and the next tap the next line.
class DayDreamModeDialogController : public Component {
 public:
  using Slots = OrderedMap<std::string, StickerInScene*>;

  /// Ends, and calls `onComplete` if there is one, when the last bubble has closed.
  Task<> BeginDialog(Slots slots, int levelId, Action onComplete = {});

 private:
  void NextStep(const Slots& slots, const std::vector<cfg::mode1::DialogMessage>& lines);

  Part<DayDreamModeDialog> dialogItem{this, "dialogItem"};
  Part<Button> btnSelf{this};
  int currIndex = -1;
  Handle<DayDreamModeDialog> activeDialog;
};
