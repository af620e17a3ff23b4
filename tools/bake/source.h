#pragma once

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace bake {

using Element = pugi::xml_node;
using Elements = std::vector<Element>;

/// A mistake in the content. The message names the file, the element and the reason.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An XML file of the content, which can say where in it something is wrong.
class Source {
 public:
  explicit Source(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }
  const std::string& Content() const { return content_; }
  Element Root() const { return document_.document_element(); }
  /// The number that the file is named after.
  int Id() const;

  [[noreturn]] void Fail(Element element, std::string_view reason) const;

  /// An attribute that must be there and must not be empty.
  std::string Text(Element element, const char* attribute) const;
  /// Exactly `count` numbers, or none when the attribute is absent.
  std::vector<float> Numbers(Element element, const char* attribute, size_t count) const;
  float Number(Element element, const char* attribute, float fallback) const;
  /// Without a fallback the attribute must be there.
  int Integer(Element element, const char* attribute, std::optional<int> fallback = {}) const;
  std::optional<Vec2> Point(Element element, const char* attribute) const;

 private:
  std::filesystem::path path_;
  std::string content_;
  pugi::xml_document document_;
};

inline bool Is(Element element, std::string_view tag) { return tag == element.name(); }
/// The element and all the elements below it, in document order.
Elements Subtree(Element element);
std::string ToXml(Element element);

/// The numbers at the start of a text, between blanks or commas.
std::vector<float> ParseNumbers(std::string_view text);
std::vector<std::string> SplitWords(std::string_view text);
/// The files directly in a folder that end with `suffix`, sorted by name.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::string_view suffix = "");

}  // namespace bake
