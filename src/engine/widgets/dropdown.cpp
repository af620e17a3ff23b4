/*
 * Runs a drop-down choice: a clamped index, its label, and a list that exists only while open.
 * Open lays a clear button over the scene, fills a copy of the list template and puts it on that
 * overlay. Close destroys the overlay and the list with it; a tap outside, a choice or disabling
 * the control leads there.
 */
#include "engine/widgets/dropdown.h"

#include <algorithm>
#include <sstream>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/attributes.h"
#include "engine/scene/part.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // The max comes last so that no options give 0: with three options 7 becomes 2, with none -1
  // becomes 0.
  value_ = std::max(std::min(index, static_cast<int>(options_.size()) - 1), 0);
  FindPart<Text>(GetNode(), "Label").SetText(SelectedText());
}

std::string Dropdown::SelectedText() const { return options_.empty() ? "" : options_[value_]; }

void Dropdown::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  attributes.Read("value", value_);
  std::istringstream options(attributes.Get<std::string>("options", ""));
  for (std::string option; std::getline(options, option, '|');) options_.push_back(option);
}

void Dropdown::CopyState(const Component& original) {
  Control::CopyState(original);
  value_ = static_cast<const Dropdown&>(original).value_;
}

// The overlay hangs from the scene root and would otherwise outlast this node's being switched
// off.
void Dropdown::OnDisable() { Close(); }

void Dropdown::Open() {
  if (overlay_) return;
  overlay_ = &Scene::Root().CreateChild("DropdownOverlay");
  overlay_->Stretch();
  overlay_->AddComponent<Image>().SetColor(kClear);
  overlay_->AddComponent<Button>().onClick.Register(this, [this] { Close(); });

  Node& list = FindPart<Node>(GetNode(), "List").Clone(GetNode());
  list.SetActive(true);
  // Filled before its bounds are read, since filling can shrink it.
  FillList(list);

  // With no room below, it opens at the same distance above.
  const Rect bounds = list.WorldBounds();
  if (bounds.min.y < overlay_->WorldBounds().min.y) {
    // Mirrors the list about the control: with centres at 100 and 60 it moves up 80, to 140.
    list.SetPosition(list.Position() + Vec3(0, 2 * (GetNode().WorldBounds().Center().y - bounds.Center().y), 0));
  }
  list.SetParent(*overlay_);
}

void Dropdown::Close() {
  if (overlay_) overlay_->Destroy();
}

void Dropdown::FillList(Node& list) {
  auto& view = FindPart<ScrollView>(list);
  auto& item = FindPart<Toggle>(list, "Item");
  const int count = static_cast<int>(options_.size());
  for (int index = 0; index < count; ++index) {
    Toggle& row = Instantiate(item, view.Content());
    row.GetNode().SetName("Option" + std::to_string(index));
    row.GetNode().SetActive(true);
    for (Text* label : row.GetNode().GetComponentsInChildren<Text>(true)) label->SetText(options_[index]);
    row.SetIsOnWithoutNotify(index == value_);
    // The new state is ignored, so tapping the chosen row closes the list too.
    row.onValueChanged.Register(this, [this, index](bool) {
      Close();
      SetValue(index);
    });
  }
  item.GetNode().Destroy();

  RebuildLayout(list);
  const float spare = view.Viewport().Size().y - view.Content().Size().y;
  if (spare > 0) list.SetSize(list.Size() - Vec2(0, spare));
  if (spare >= 0) return;

  // The chosen row opens as near to the middle as the ends allow.
  const float rowMiddle = view.Content().Size().y * (static_cast<float>(value_) + 0.5f) / static_cast<float>(count);
  // With content 300, viewport 120 and the row's middle at 135, this is 1 - 75 / 180, about 0.58,
  // where 1 is the top.
  view.SetNormalizedPosition(1 - glm::clamp((rowMiddle - view.Viewport().Size().y / 2) / -spare, 0.0f, 1.0f));
}
