/*
 * Announces the stickers of the levels queued in the player's save and empties that queue on
 * closing. The text counts all of them, while the grid holds a limited number and shows a sign for
 * the rest.
 */
#include "decorate/menus/unlock_new_decorate_mode_sticker_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/asset_name.h"
#include "foundation/decorate_unlock_helper.h"
#include "foundation/player_data_manager.h"

namespace QuilloryUI {
namespace {

constexpr size_t MaxSpawnedItems = 52;
/// Room for the sign that there are more.
constexpr float GridBottomPaddingWhenOverflow = 70;

std::vector<int>& PendingLevels() { return PlayerDataManager::playerGameData().pendingNewDecorateUnlockLevelIds; }

// Keeps the order of the queue and drops repeats, so the announced count is right: levels that
// bring a, b and b, c give three stickers.
std::vector<std::string> PendingStickers() {
  std::vector<std::string> stickers;
  for (const int levelId : PendingLevels()) {
    for (const std::string& id : DecorateMode::DecorateUnlockHelper::GetStickerIdsByLevel(levelId)) {
      if (std::ranges::count(stickers, id) == 0) stickers.push_back(id);
    }
  }
  return stickers;
}

}  // namespace

void NewUnlockDecorateStickerPrefab::Setup(const std::string& stickerId, Loader& loader) {
  imgPreview->SetSprite(
      loader.Load<Texture>("stickersolowithoutoutline", AssetName::StickerSoloWithoutOutlineAsset(stickerId)));
  // Without a picture the image is switched off and the error logged, but the item keeps its place
  // in the grid.
  imgPreview->SetEnabled(imgPreview->GetSprite() != nullptr);
  if (!imgPreview->GetSprite())
    Log::Error("[NewUnlockDecorateStickerPrefab] sticker sprite 丢失 stickerId={}", stickerId);
}

void UnlockNewDecorateModeStickerPanel::OnInit() {
  btnClose->onClick.Register(this, [this] { CloseSelf(); });

  const std::vector<std::string> stickers = PendingStickers();
  txtDescribe->SetText(fmt::format("完成了新的白日梦章节，解锁了{}张贴纸", stickers.size()));
  for (size_t i = 0; i < std::min(stickers.size(), MaxSpawnedItems); ++i)
    Instantiate(*itemTemplate_, SVContent->GetNode()).Setup(stickers[i], loader);

  // With 60 stickers the text says 60, 52 items are made and the sign appears above the extra
  // padding. Exactly 52 shows no sign.
  const bool overflows = stickers.size() > MaxSpawnedItems;
  SVContent->padding.bottom = overflows ? GridBottomPaddingWhenOverflow : 0;
  imgmore->SetActive(overflows);
  imgmore->SetAsLastSibling();
}

void UnlockNewDecorateModeStickerPanel::OnClose() {
  // IsLoaded comes first because PendingLevels reads the player data. An empty queue needs no
  // save.
  if (!PlayerDataManager::IsLoaded() || PendingLevels().empty()) return;
  PendingLevels().clear();
  PlayerDataManager::Save();
}

}  // namespace QuilloryUI
