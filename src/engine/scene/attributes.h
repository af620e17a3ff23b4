#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

class Loader;
class Material;
class Texture;
struct SkeletonData;

/// The attributes of one layout element, as a component reads them in `Configure`.
///
/// Each `Read` leaves its target alone when the attribute is absent. A value of the wrong form, a missing asset and an
/// attribute that nothing reads are errors that name the layout and the node.
class Attributes {
 public:
  struct Entry {
    std::string name;
    std::string value;
    mutable bool wasRead = false;
  };

  /// `origin` names the element in errors.
  Attributes(std::string origin, std::vector<Entry> entries, std::shared_ptr<Loader> loader);

  const std::string* Find(std::string_view name) const;

  void Read(std::string_view name, std::string& target) const;
  void Read(std::string_view name, bool& target) const;
  void Read(std::string_view name, int& target) const;
  void Read(std::string_view name, float& target) const;
  /// Numbers with spaces between them. A single number stands for all of them.
  void Read(std::string_view name, Vec2& target) const;
  void Read(std::string_view name, Vec3& target) const;
  /// Also reads a colour, as "#rrggbb" or "#rrggbbaa".
  void Read(std::string_view name, Vec4& target) const;
  /// Assets are named as "bundle/asset". An empty value means none.
  void Read(std::string_view name, std::shared_ptr<Texture>& target) const;
  void Read(std::string_view name, std::shared_ptr<Material>& target) const;
  void Read(std::string_view name, std::shared_ptr<SkeletonData>& target) const;

  /// `words` spell the enum's values from 0 up.
  template <class Enum>
  void Read(std::string_view name, Enum& target, std::initializer_list<std::string_view> words) const {
    if (const auto index = IndexOfWord(name, words)) target = static_cast<Enum>(*index);
  }

  template <class T>
  T Get(std::string_view name, T fallback) const {
    Read(name, fallback);
    return fallback;
  }

  [[noreturn]] void Fail(std::string_view reason) const;
  void RejectUnread() const;

 private:
  std::optional<int> IndexOfWord(std::string_view name, std::initializer_list<std::string_view> words) const;
  void ReadNumbers(std::string_view name, float* numbers, int count) const;
  template <class T>
  void ReadAsset(std::string_view name, std::shared_ptr<T>& target) const;

  std::string origin_;
  std::vector<Entry> entries_;
  std::shared_ptr<Loader> loader_;
};
