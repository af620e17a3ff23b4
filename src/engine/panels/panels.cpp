/*
 * Opens, finds and closes panels and drives their life cycle hooks. The run's state keeps the
 * layer nodes and a list of panel handles, to which `Present` adds each newly loaded panel.
 * Closing marks a panel and destroys its node but leaves its handle listed, so lookups skip
 * closing or dead entries until a later call prunes them.
 */
#include "engine/panels/panels.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/exceptions.h"
#include "engine/core/run_state.h"
#include "engine/scene/scene.h"

namespace {

struct Layers {
  Layers() {
    // In the order of the `UILayer` values, which index `nodes`.
    for (const char* name : {"BelowBackground", "Background", "Common", "PopUp", "InputMask"}) {
      nodes.push_back(&Scene::Root().CreateChild(name));
      nodes.back()->Stretch();
    }
  }

  std::vector<Handle<Node>> nodes;
  std::vector<Handle<Panel>> panels;
};

// "ShopMenu" gives "shopmenu_prefab".
std::string BundleOf(std::string_view panelName) {
  std::string bundle(panelName);
  for (char& c : bundle) c = static_cast<char>(std::tolower(c));
  return bundle + "_prefab";
}

}  // namespace

void Panel::Show() {
  if (closing_) return;
  GetNode().SetActive(true);
  if (!std::exchange(shown_, true)) OnShow();
}

void Panel::Hide() {
  if (std::exchange(shown_, false)) OnHide();
  GetNode().SetActive(false);
}

void Panel::CloseSelf() {
  // Marked before the hooks run, so a hook that closes the panel again returns here.
  if (std::exchange(closing_, true) || !IsAlive()) return;
  Exceptions::Guard([this] {
    Hide();
    OnClose();
  });
  GetNode().Destroy();
}

Node& Panels::Layer(UILayer layer) { return *RunState<Layers>().nodes[static_cast<int>(layer)]; }

std::vector<Panel*> Panels::AllOpen() {
  auto& panels = RunState<Layers>().panels;
  std::erase_if(panels, [](const Handle<Panel>& panel) { return !panel || panel->closing_; });
  return {panels.begin(), panels.end()};
}

Panel* Panels::Find(std::string_view name) {
  for (Panel* panel : RunState<Layers>().panels) {
    if (panel && !panel->closing_ && panel->GetNode().Name() == name) return panel;
  }
  return nullptr;
}

void Panels::CloseAll() {
  for (Panel* panel : AllOpen()) panel->CloseSelf();
}

Panel& Panels::Present(Panel* open, std::string_view name, UILayer layer, std::any data) {
  Node& node = open ? open->GetNode() : Layouts::Load(BundleOf(name), name, Layer(layer));
  try {
    Panel& panel = FindPart<Panel>(node);
    panel.TakeData(std::move(data));
    if (open) {
      // An open panel keeps its node and skips `OnInit`; `OnShow` follows only if it was hidden.
      node.SetParent(Layer(layer), Node::Keep::Local);
    } else {
      node.SetName(std::string(name));
      std::erase(RunState<Layers>().panels, nullptr);
      RunState<Layers>().panels.push_back(&panel);
      panel.OnInit();
    }
    // `OnInit` may already have closed the panel; `Show` then returns early on `closing_`.
    if (panel.IsAlive()) panel.OnOpen();
    panel.Show();
    return panel;
  } catch (...) {
    if (!open) node.Destroy();  // half a panel would block the screen
    throw;
  }
}
