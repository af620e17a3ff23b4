/*
 * Owns the node tree of a run and drives the per-frame callbacks of its components. Components are
 * enlisted by the callbacks their class has, and are called while running and started. Destroyed
 * nodes are collected and freed together, after their components have left the lists.
 */
#include "engine/scene/scene.h"

#include <utility>

#include "engine/core/exceptions.h"
#include "engine/core/run_state.h"
#include "engine/core/task.h"
#include "engine/scene/screen.h"

// The component lists hold plain pointers, so entries must be removed before their nodes are
// freed.
struct Scene::State {
  ~State() { DestroyAll(); }

  int nodeCount = 0;
  std::unique_ptr<Node> world;  // holds the root canvas and the off-screen roots
  Node* root = nullptr;
  std::vector<std::unique_ptr<Node>> destroyed;
  std::vector<Component*> starting;
  std::vector<Component*> updating;
  std::vector<Component*> lateUpdating;
  std::vector<Component*> layingOut;
};

Node& Scene::Root() {
  State& state = RunState<State>();
  if (!state.root) {
    state.world.reset(new Node(""));
    // `root` is set before the scaler is added, so a call to `Root` while it wakes finds this
    // canvas.
    state.root = &state.world->CreateChild("Canvas");
    state.root->SetSizeDelta(Screen::kReferenceSize);
    state.root->AddComponent<CanvasScaler>();
  }
  return *state.root;
}

// A sibling of the canvas, so the canvas's scale and size do not affect it.
Node& Scene::CreateOffscreenRoot(std::string name) { return Root().Parent()->CreateChild(std::move(name)); }

int Scene::NodeCount() { return RunState<State>().nodeCount; }
void Scene::CountNodes(int change) { RunState<State>().nodeCount += change; }
void Scene::Bury(std::unique_ptr<Node> node) { RunState<State>().destroyed.push_back(std::move(node)); }

void Scene::Enlist(Component& component) {
  State& state = RunState<State>();
  const detail::ComponentType& type = *component.type_;
  // A class without `Start` counts as started at once, or `CallEach` would pass it over forever.
  component.started_ = !type.starts;
  if (type.starts) state.starting.push_back(&component);
  if (type.updates) state.updating.push_back(&component);
  if (type.lateUpdates) state.lateUpdating.push_back(&component);
  if (type.laysOut) state.layingOut.push_back(&component);
}

// By index, here and in Start: a callback may create components, which join the list.
void Scene::CallEach(std::vector<Component*>& components, void (Component::*callback)()) {
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i];
    if (component->running_ && component->started_) Exceptions::Guard([&] { (component->*callback)(); });
  }
}

void Scene::Start() {
  auto& starting = RunState<State>().starting;
  for (size_t i = 0; i < starting.size(); ++i) {
    Component* component = starting[i];
    // Stays in the list until it is running, so a component that is inactive now starts later.
    if (!component->running_) continue;
    // Set before the call, so a `Start` that throws is not tried again.
    component->started_ = true;
    Exceptions::Guard([&] { component->Start(); });
  }
  std::erase_if(starting, [](const Component* component) { return component->started_; });
}

void Scene::Update() { CallEach(RunState<State>().updating, &Component::Update); }
void Scene::LateUpdate() { CallEach(RunState<State>().lateUpdating, &Component::LateUpdate); }
void Scene::UpdateLayout() { CallEach(RunState<State>().layingOut, &Component::UpdateLayout); }

void Scene::FreeDestroyed() {
  State& state = RunState<State>();
  if (state.destroyed.empty()) return;
  // Must precede the freeing, because `IsAlive` reads the components themselves.
  for (auto* list : {&state.starting, &state.updating, &state.lateUpdating, &state.layingOut}) {
    std::erase_if(*list, [](const Component* component) { return !component->IsAlive(); });
  }
  // Empties the list before the nodes are deleted, so anything buried by their destructors lands
  // in a fresh one.
  std::exchange(state.destroyed, {});
}

void Scene::DestroyAll() {
  State& state = RunState<State>();
  if (!state.world) return;
  state.world->Destroy();
  // The world has no parent, so `Destroy` does not bury it.
  Bury(std::move(state.world));
  Tasks::FreeAbandoned();
  FreeDestroyed();
  // Makes the next call to `Root` build a new world.
  state.root = nullptr;
}
