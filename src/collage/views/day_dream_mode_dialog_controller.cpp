/*
 * Plays a level's ending dialogue line by line, with `currIndex` and `activeDialog` shared by the
 * tap handler and the task that waits for the end.
 */
#include "collage/views/day_dream_mode_dialog_controller.h"

#include "foundation/quillory.h"

Task<> DayDreamModeDialogController::BeginDialog(Slots slots, int levelId, Action onComplete) {
  const auto& lines = Quillory::TbLevel().Get(levelId).EndingDialogue;
  GetNode().SetActive(true);
  currIndex = -1;
  btnSelf->onClick.Clear();
  btnSelf->onClick.Register(this, [this, slots, &lines] { NextStep(slots, lines); });
  NextStep(slots, lines);

  // With two lines the index runs -1, 0, 1, 2. It reaches 2 on the tap that closes the last
  // bubble, so the handle is awaited too, or the node would go dark in mid-shrink.
  co_await Until([&] { return currIndex >= std::ssize(lines) && !activeDialog; });
  GetNode().SetActive(false);
  if (onComplete) onComplete();
}

void DayDreamModeDialogController::NextStep(const Slots& slots, const std::vector<cfg::mode1::DialogMessage>& lines) {
  if (currIndex >= std::ssize(lines)) return;
  if (activeDialog && !activeDialog->IsCompleted()) return activeDialog->Complete();
  if (activeDialog) activeDialog->CloseDialog(nullptr);
  if (++currIndex >= std::ssize(lines)) return;

  const cfg::mode1::DialogMessage& line = lines[currIndex];
  // A line whose speaker has no slot hangs its bubble on the controller's own node.
  StickerInScene* const* speaker = slots.Find(line.StickerId);
  activeDialog = &Instantiate(*dialogItem, GetNode());
  activeDialog->GetNode().SetActive(true);
  activeDialog->ShowDialog(TextOf(line.Name_Ref), TextOf(line.Content_Ref),
                           speaker ? (*speaker)->GetNode() : GetNode());
}
