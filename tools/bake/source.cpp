/*
 * Loads XML content and turns its attributes into checked values, so that a mistake ends in a
 * ContentError that says where it is. Source keeps the raw text beside the parsed tree, because
 * the tree knows only offsets and the line number is counted from the text. The typed getters
 * build on one another, Number and Point on Numbers and Integer on Text, and report through Fail.
 * The free functions at the end work without a Source and throw no ContentError themselves.
 */
#include "source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>

#include "engine/io/files.h"

namespace bake {
namespace {

long LineAt(const std::string& content, std::ptrdiff_t offset) {
  const auto end = content.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(content));
  return std::count(content.begin(), end, '\n') + 1;
}

// The whole text has to be the number: "12px", " 12" and "+12" give nothing, nor does a value too
// large for an int.
std::optional<int> ParseInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

void CollectSubtree(Element element, Elements& result) {
  if (element.type() != pugi::node_element) return;
  result.push_back(element);
  for (const Element child : element.children()) CollectSubtree(child, result);
}

}  // namespace

// The path is moved into `path_` first and read from there, so `path_` has to stay declared before
// `content_`. load_buffer parses a copy, which leaves `content_` as it was for counting lines.
Source::Source(std::filesystem::path path) : path_(std::move(path)), content_(Files::Read(path_)) {
  if (const auto parsed = document_.load_buffer(content_.data(), content_.size()); !parsed) {
    throw ContentError(fmt::format("{}:{}: {}", path_.string(), LineAt(content_, parsed.offset), parsed.description()));
  }
}

int Source::Id() const {
  const std::optional<int> id = ParseInteger(path_.stem().string());
  if (!id || *id <= 0) Fail(Root(), "the file must be named after its id, a positive number");
  return *id;
}

void Source::Fail(Element element, std::string_view reason) const {
  std::string label = element.name();
  for (const char* key : {"id", "name", "data-name"}) {
    if (const auto attribute = element.attribute(key)) label += fmt::format(" {}=\"{}\"", key, attribute.value());
  }
  throw ContentError(
      fmt::format("{}:{}: <{}>: {}", path_.string(), LineAt(content_, element.offset_debug()), label, reason));
}

std::string Source::Text(Element element, const char* attribute) const {
  // pugixml returns an empty text for an absent attribute, so one test covers both absent and
  // empty.
  std::string text = element.attribute(attribute).value();
  if (text.empty()) Fail(element, fmt::format("\"{}\" is missing", attribute));
  return text;
}

// With a count above 0, an empty result can only mean that the attribute is absent; Number and
// Point rely on this.
std::vector<float> Source::Numbers(Element element, const char* attribute, size_t count) const {
  if (!element.attribute(attribute)) return {};
  std::vector<float> numbers = ParseNumbers(element.attribute(attribute).value());
  if (numbers.size() != count) Fail(element, fmt::format("\"{}\" takes {} number(s)", attribute, count));
  return numbers;
}

float Source::Number(Element element, const char* attribute, float fallback) const {
  const std::vector<float> numbers = Numbers(element, attribute, 1);
  return numbers.empty() ? fallback : numbers[0];
}

int Source::Integer(Element element, const char* attribute, std::optional<int> fallback) const {
  // The fallback stands in for an absent attribute only. One that is there but empty still fails,
  // in Text.
  if (fallback && !element.attribute(attribute)) return *fallback;
  const std::optional<int> value = ParseInteger(Text(element, attribute));
  if (!value) Fail(element, fmt::format("\"{}\" takes a whole number", attribute));
  return *value;
}

std::optional<Vec2> Source::Point(Element element, const char* attribute) const {
  const std::vector<float> numbers = Numbers(element, attribute, 2);
  return numbers.empty() ? std::nullopt : std::optional(Vec2(numbers[0], numbers[1]));
}

Elements Subtree(Element element) {
  Elements result;
  CollectSubtree(element, result);
  return result;
}

std::string ToXml(Element element) {
  std::ostringstream text;
  element.print(text, "", pugi::format_raw);
  return std::move(text).str();
}

std::vector<float> ParseNumbers(std::string_view text) {
  std::vector<float> numbers;
  while (true) {
    // Plus signs are skipped along with the separators because from_chars does not accept them. At
    // the end of the text the minimum removes all that is left, and from_chars then fails on
    // nothing and ends the loop.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" ,\t\r\n+")));
    float value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Reading stops at the first thing that is no number: "10-5 3px 4" gives 10, -5 and 3.
    if (error != std::errc() || !std::isfinite(value)) return numbers;
    numbers.push_back(value);
    text = {end, text.end()};
  }
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::istringstream stream{std::string(text)};
  return {std::istream_iterator<std::string>(stream), {}};
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::string_view suffix) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& name : Files::List(folder, suffix)) {
    if (!name.starts_with('.')) paths.push_back(folder / name);
  }
  return paths;
}

}  // namespace bake
