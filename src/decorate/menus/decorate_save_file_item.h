#pragma once

#include <functional>

#include "decorate/decorate_save_data.h"
#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/scene/part.h"
#include "engine/widgets/button.h"

namespace QuilloryUI {

/// An entry of the list of works: one work with its preview, or the invitation to begin a new one. It is bound once.
class DecorateSaveFileItem : public Component {
 public:
  using IdAction = std::function<void(const std::string& saveId)>;

  void BindAsCreateNew(Action onCreate);
  /// Shows the stored preview while that is up to date, and otherwise draws and stores a new one.
  void Bind(DecorateMode::DecorateSaveData data, IdAction onSelect, IdAction onDelete);
  /// A work whose file cannot be read: it says so, and can only be deleted.
  void BindAsUnreadable(const std::string& saveId, IdAction onDelete);

 private:
  void SetAreaActive(bool createNew);
  void ApplyPreview(Sprite sprite);
  Task<> GeneratePreviewAsync(DecorateMode::DecorateSaveData data);

  Part<Button> btnCreateNew{this, "CreateNewArea"};
  Part<Node> ExistArea{this, "ExistArea"};
  Part<Image> imgRoomPreview{this, "imgRoomPreview"};
  Part<Button> btnEdit{this, "btnEdit"};
  Part<Button> btnDeleteSaveFile{this, "btnDeleteSaveFile"};
  Part<Node> UnreadableMark{this, "UnreadableMark"};
};

}  // namespace QuilloryUI
