/*
 * Overwrites one item's settings with another's, built up in a copy that replaces the target only
 * at the end.
 */
#include "devtools/authoring/editable_mode2_sticker_conf.h"

void EditableMode2StickerConf::CopyTo(EditableMode2StickerConf& target, std::optional<std::string> parentItemId) const {
  EditableMode2StickerConf copy = *this;
  copy.StickerId = target.StickerId;
  copy.CreateDateTime = target.CreateDateTime;
  copy.ParentItem = std::move(parentItemId);
  // For the target id "b", the child "a_x_3" becomes "b_3". A name without "_" is kept whole as
  // the suffix, since npos + 1 is 0.
  for (std::string& child : copy.ChildRoomItems) child = copy.StickerId + "_" + child.substr(child.rfind('_') + 1);
  target = std::move(copy);
}
