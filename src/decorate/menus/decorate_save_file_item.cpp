/*
 * Fills one list entry as the create button, a saved work or an unreadable one. A saved work shows
 * its stored preview if the stamp on it matches the last modification. Otherwise a new one is
 * drawn a frame later, stored and stamped, so that a later Bind can load it.
 */
#include "decorate/menus/decorate_save_file_item.h"

#include "decorate/decorate_save_preview_renderer.h"
#include "decorate/decorate_save_storage.h"
#include "engine/core/log.h"
#include "foundation/player_data_manager.h"

using namespace DecorateMode;

namespace QuilloryUI {

void DecorateSaveFileItem::SetAreaActive(bool createNew) {
  btnCreateNew->GetNode().SetActive(createNew);
  ExistArea->SetActive(!createNew);
}

void DecorateSaveFileItem::BindAsCreateNew(Action onCreate) {
  SetAreaActive(true);
  btnCreateNew->onClick.Register(this, std::move(onCreate));
}

void DecorateSaveFileItem::Bind(DecorateSaveData data, IdAction onSelect, IdAction onDelete) {
  SetAreaActive(false);
  btnEdit->onClick.Register(this, std::bind_front(std::move(onSelect), data.id));
  btnDeleteSaveFile->onClick.Register(this, std::bind_front(std::move(onDelete), data.id));

  // Zero means no preview was made, and without that test a work whose two stamps are both zero
  // would pass as up to date.
  const bool isUpToDate = data.previewGeneratedForTicks != 0 && data.previewGeneratedForTicks == data.lastModifiedTicks;
  ApplyPreview(isUpToDate ? PlayerDataManager::LoadTex(DecorateSaveStorage::BuildPreviewPath(data.id)) : nullptr);
  // Testing the sprite also covers a stored picture that failed to load. The move comes last
  // because the lines above still read data.
  if (!imgRoomPreview->GetSprite()) GeneratePreviewAsync(std::move(data));
}

void DecorateSaveFileItem::BindAsUnreadable(const std::string& saveId, IdAction onDelete) {
  SetAreaActive(false);
  btnEdit->GetNode().SetActive(false);
  UnreadableMark->SetActive(true);
  btnDeleteSaveFile->onClick.Register(this, std::bind_front(std::move(onDelete), saveId));
  ApplyPreview(nullptr);
}

void DecorateSaveFileItem::ApplyPreview(Sprite sprite) {
  // Read before the next line moves the sprite away.
  imgRoomPreview->SetEnabled(sprite != nullptr);
  imgRoomPreview->SetSprite(std::move(sprite));
}

Task<> DecorateSaveFileItem::GeneratePreviewAsync(DecorateSaveData data) {
  constexpr int kLeastSide = 64;
  // Bind runs while the list is still being filled, so the size is read only after the list has
  // been laid out.
  co_await NextFrame();

  const Vec2 size = imgRoomPreview->GetNode().Size();
  Loader loader;  // the full-size art is not needed afterwards
  // Each side is at least 64: a node of 200 by 30 is rendered at 200 by 64.
  ApplyPreview(DecorateSavePreviewRenderer::Render(
      data, loader, glm::max(Vec2Int(RoundToInt(size.x), RoundToInt(size.y)), kLeastSide)));
  if (!imgRoomPreview->GetSprite()) co_return;
  try {
    PlayerDataManager::SaveTex(DecorateSaveStorage::BuildPreviewPath(data.id), imgRoomPreview->GetSprite());
    // Stamped only after the picture is stored, and with the ticks of the data that was drawn, so
    // a failed write or a later edit leads to a new drawing.
    DecorateSaveStorage::MarkPreviewGenerated(data.id, data.lastModifiedTicks);
  } catch (const std::exception& error) {
    Log::Warning("[DecorateSaveFileItem] the preview will be drawn again next time: {}", error.what());
  }
}

}  // namespace QuilloryUI
