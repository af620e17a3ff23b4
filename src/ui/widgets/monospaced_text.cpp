/*
 * Fills a row of cells that grows on demand and is reused for later texts.
 */
#include "ui/widgets/monospaced_text.h"

void MonospacedText::SetText(std::string_view text) {
  constexpr float kColonWidth = 80;
  constexpr float kDigitWidth = 125;

  while (childItems.size() < text.size()) childItems.push_back(&Instantiate(*txtPrefab, GetNode()));
  // Runs over all the cells, so that "9:30" after "12:30" switches the fifth one off.
  for (size_t i = 0; i < childItems.size(); ++i) {
    Node& cell = childItems[i]->GetNode();
    cell.SetActive(i < text.size());
    if (i >= text.size()) continue;
    const bool isColon = text[i] == ':';
    childItems[i]->SetText(std::string(1, text[i]));
    childItems[i]->SetAlignment(isColon ? TextAlignment::Top : TextAlignment::Center);
    cell.SetSizeDelta({isColon ? kColonWidth : kDigitWidth, cell.SizeDelta().y});
  }
}
