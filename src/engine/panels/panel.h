#pragma once

#include <any>

#include "engine/scene/attributes.h"
#include "engine/scene/part.h"

/// A screen, dialog or overlay: the component at the root of a layout of its own name, which `Panels` opens.
///
/// Opening calls `OnInit`, `OnOpen` and `OnShow`; closing calls `OnHide` and `OnClose`, and destroys the layout.
class Panel : public Component {
 public:
  void CloseSelf();
  void Show();
  void Hide();

 protected:
  /// Once, with the parts bound and the data in place.
  virtual void OnInit() {}
  /// Also each time that the panel is opened while it is open, with the new data.
  virtual void OnOpen() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnClose() {}

 private:
  friend class Panels;
  virtual void TakeData(std::any) {}

  bool shown_ = false;
  bool closing_ = false;
};

/// A panel that is opened with a data record.
template <class PanelData>
class PanelOf : public Panel {
 public:
  using Data = PanelData;

  Data data;

 private:
  void TakeData(std::any given) final { data = std::any_cast<Data>(std::move(given)); }
};
