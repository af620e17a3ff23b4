/*
 * Builds, steps and takes down one run by calling the facilities in a fixed order. `Step` moves
 * the clock first, then input, scene, tasks and tweens, and settles the layout before drawing.
 * Destroyed nodes are freed last.
 */
#include "engine/engine.h"

#include "engine/assets/bundles.h"
#include "engine/components.h"
#include "engine/core/run_state.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/panels/panels.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"

Engine::Engine(Options options) {
  Application::SetDataFolder(std::move(options.dataFolder));
  Bundles::SetFolder(std::move(options.bundleFolder));
  Screen::SetWindowSize(options.windowSize);
  RegisterEngineComponents();
}

Engine::~Engine() {
  Application::Quitting().RaiseGuarded();
  Tasks::FreeAll();
  Panels::CloseAll();
  Scene::DestroyAll();
  // A second pass, for tasks started while the panels and the scene were being taken down.
  Tasks::FreeAll();
  EndRun();
}

void Engine::Step(double seconds, const std::function<void()>& draw) {
  // Comes first because the tweens below move by `Time::Delta()`.
  Time::Advance(seconds);
  Input::BeginFrame();
  EventSystem::RouteWheel();
  Exceptions::Guard([] { EventSystem::Current().Process(); });
  Scene::Start();
  Scene::Update();
  Time::EveryFrame().RaiseGuarded();
  Tasks::ResumeDue();
  Tweens::Advance(Time::Delta());
  Skeletons::Advance();
  Scene::LateUpdate();
  Scene::UpdateLayout();
  if (draw) Exceptions::Guard(draw);
  Tasks::ResumeAtEndOfFrame();
  Tasks::FreeAbandoned();
  Scene::FreeDestroyed();
}
