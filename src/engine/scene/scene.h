#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

/// The tree of nodes, and the lists of the components that want a call in every frame.
class Scene {
 public:
  /// The root canvas: as large as the screen, centred on the world's origin, at scale 1.
  static Node& Root();
  /// A node beside the root. It is neither drawn on the screen nor touched, but can be drawn into a texture.
  static Node& CreateOffscreenRoot(std::string name);
  /// Nodes that have not been freed.
  static int NodeCount();

  /// The steps of the frame loop.
  static void Start();
  static void Update();
  static void LateUpdate();
  static void UpdateLayout();
  static void FreeDestroyed();
  static void DestroyAll();

 private:
  friend class Component;
  friend class Node;
  struct State;

  static void CountNodes(int change);
  static void Enlist(Component& component);
  static void Bury(std::unique_ptr<Node> node);
  static void CallEach(std::vector<Component*>& components, void (Component::*callback)());
};
