/*
 * Fills the texts from the panel's data and keeps the choice in `_selectedIndex`. The answer
 * buttons only set that index; its observer moves the check mark and decides whether the submit
 * button can be pressed.
 */
#include "menus/popups/level_rating_panel.h"

#include "foundation/event_track_manager.h"
#include "foundation/player_data_manager.h"

namespace QuilloryUI {

void LevelRatingPanel::OnInit() {
  txtQuestion->SetText(data.question);
  txtSelection1->SetText(data.selection1);
  txtSelection2->SetText(data.selection2);
  txtSelection3->SetText(data.selection3);
  txtSelection4->SetText(data.selection4);
  txtSelection5->SetText(data.selection5);
  txtSuggestion->SetText(data.suggestion);

  // Also runs for the initial -1, so the submit button starts out disabled.
  _selectedIndex.RegisterWithInitValue(this, [this](int before, int now) {
    ShowCheckMark(before, false);
    ShowCheckMark(now, true);
    btnSubmit->SetInteractable(now >= 0);
  });
  for (int i = 0; i < Answer->ChildCount(); ++i) {
    FindPart<Button>(Answer->Child(i)).onClick.Register(this, [this, i] { _selectedIndex.Set(i); });
  }
  btnSubmit->onClick.Register(this, [this] { Submit(); });
}

void LevelRatingPanel::ShowCheckMark(int index, bool shown) {
  // The index is -1 before the first choice, and there is no child to unmark then.
  if (index >= 0) FindPart<Node>(Answer->Child(index), "CheckMark").SetActive(shown);
}

void LevelRatingPanel::Submit() {
  // The answers run from best to worst, so index 0 scores 5 and index 4 scores 1.
  constexpr int kBestScore = 5;
  EventTrackManager::AddEventTrack("EventSurvey", {{"level_id", PlayerDataManager::selectedLevelId()},
                                                   {"score", kBestScore - _selectedIndex.Value()},
                                                   {"comment", InputSuggestion->GetText()}});
  if (data.CompleteCallback) data.CompleteCallback();
  CloseSelf();
}

}  // namespace QuilloryUI
