#pragma once

#include "engine/widgets/button.h"
#include "foundation/player_level_data.h"
#include "menus/selection/entering.h"

namespace QuilloryUI {

/// One room on its chapter's page. It shows the room as the player left it, or a pale cover before the first visit.
class LevelEntranceMode2 : public Component {
 public:
  /// It will show the chapter's level of that index, and hide when there is none.
  void Init(int index, Loader& loader);
  void Refresh(int chapterId);
  std::optional<int> TryGetLevelId() const;

 private:
  void UpdateLevelState();
  Sprite LockedCover(int levelId) const;
  /// For a played room without a cover file. Null when there is nothing to draw from.
  Sprite CoverFromSave(const PlayerLevelData& level) const;
  void OnButtonClick();
  void EnterGame(EnterGameType type);

  size_t index_ = 0;
  int chapterId_ = -1;
  Handle<Loader> loader_;
  Part<Image> image{this};
  Part<Button> button{this};
  Part<Image> imgTempLevelName{this, "imgTempLevelName"};
};

}  // namespace QuilloryUI
