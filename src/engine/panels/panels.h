#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/panels/panel.h"
#include "engine/scene/layout.h"

/// From back to front.
enum class UILayer { BelowBackground, Background, Common, PopUp, InputMask };

/// Names a panel for code that cannot see its class. `Face` is the base class through which such code talks to it.
template <class Face>
struct PanelKey {
  std::string_view name;
};

/// Opens and closes panels, each named by its class or by a key. The one opened last lies on top of its layer.
class Panels {
 public:
  /// A panel that is open already takes the data and comes to the front.
  template <class T>
  static T& Open(PanelKey<T> key, UILayer layer, typename T::Data data = {}) {
    return dynamic_cast<T&>(Present(Find(key.name), key.name, layer, std::move(data)));
  }
  template <class T>
  static T& Open(UILayer layer, typename T::Data data = {}) {
    return Open(KeyOf<T>(), layer, std::move(data));
  }
  /// Opens a further instance, whether or not one is open.
  template <class T>
  static T& OpenAnother(UILayer layer, typename T::Data data = {}) {
    return dynamic_cast<T&>(Present(nullptr, KeyOf<T>().name, layer, std::move(data)));
  }

  /// The open panel, shown or hidden, or null. `Close`, `Show` and `Hide` do nothing when there is none.
  template <class T>
  static T* Get(PanelKey<T> key = KeyOf<T>()) {
    return dynamic_cast<T*>(Find(key.name));
  }
  template <class T>
  static void Close(PanelKey<T> key = KeyOf<T>()) {
    if (Panel* panel = Find(key.name)) panel->CloseSelf();
  }
  template <class T>
  static void Show(PanelKey<T> key = KeyOf<T>()) {
    if (Panel* panel = Find(key.name)) panel->Show();
  }
  template <class T>
  static void Hide(PanelKey<T> key = KeyOf<T>()) {
    if (Panel* panel = Find(key.name)) panel->Hide();
  }
  static void CloseAll();

  /// In the order of their opening.
  static std::vector<Panel*> AllOpen();
  static Node& Layer(UILayer layer);

  template <class T>
  static PanelKey<T> KeyOf() {
    return {Layouts::TagOf(typeid(T))};
  }

 private:
  static Panel* Find(std::string_view name);
  static Panel& Present(Panel* open, std::string_view name, UILayer layer, std::any data);
};
