/*
 * Moves, swaps and removes elements of vectors, with small helpers for maps and sets. The
 * overloads that take elements turn them into indices and hand over to the overload that takes
 * indices, where the change is made. Every index and element is checked before the list is
 * touched.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

// An operation that fails leaves its list as it was. Where the elements are ints, an int argument is an index.
namespace Extensions {
namespace detail {

// Keeps the element overloads away from a vector of ints, where a call with two ints would fit
// several of them equally well.
template <class T>
concept NotIndex = !std::same_as<T, int>;

template <class T>
int Checked(const std::vector<T>& list, int index, const char* name) {
  if (index < 0 || index >= std::ssize(list)) throw std::out_of_range(name);
  return index;
}

// With duplicates this is the first equal element, so Move and Swap act on that one.
template <class T>
int IndexOf(const std::vector<T>& list, const T& item, const char* whenAbsent) {
  const auto found = std::ranges::find(list, item);
  if (found == list.end()) throw std::invalid_argument(whenAbsent);
  return static_cast<int>(found - list.begin());
}

}  // namespace detail

/// Puts the element just before the one that stands at `newIndex`, or last when that is the list's size.
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
  const auto from = list.begin() + detail::Checked(list, oldIndex, "oldIndex");
  // The size itself is let through as the place after the last element, which Checked would
  // refuse.
  const auto to =
      list.begin() + (newIndex == std::ssize(list) ? newIndex : detail::Checked(list, newIndex, "newIndex"));
  // Shifts only the elements between the two places. In A B C D, moving 0 to 2 gives B A C D, with
  // A just before C; moving 3 to 1 gives A D B C. A newIndex of oldIndex or oldIndex + 1 changes
  // nothing.
  from < to ? std::rotate(from, from + 1, to) : std::rotate(to, from, from + 1);
}
template <detail::NotIndex T>
void Move(std::vector<T>& list, const T& item, int newIndex) {
  Move(list, detail::IndexOf(list, item, "Item to move not found in the list."), newIndex);
}
template <detail::NotIndex T>
void Move(std::vector<T>& list, int oldIndex, const T& targetItem) {
  // Checked ahead of the search, so a bad index is reported even when the target is absent too.
  detail::Checked(list, oldIndex, "oldIndex");
  Move(list, oldIndex, detail::IndexOf(list, targetItem, "Target item not found in the list."));
}
template <detail::NotIndex T>
void Move(std::vector<T>& list, const T& item, const T& targetItem) {
  Move(list, detail::IndexOf(list, item, "Item to move not found in the list."), targetItem);
}

template <class T>
void Swap(std::vector<T>& list, int index1, int index2) {
  const auto first = list.begin() + detail::Checked(list, index1, "index1");
  std::iter_swap(first, list.begin() + detail::Checked(list, index2, "index2"));
}
template <detail::NotIndex T>
void Swap(std::vector<T>& list, const T& item1, const T& item2) {
  constexpr const char* kAbsent = "One or both items not found in the list.";
  Swap(list, detail::IndexOf(list, item1, kAbsent), detail::IndexOf(list, item2, kAbsent));
}
template <detail::NotIndex T>
void Swap(std::vector<T>& list, const T& item, int index) {
  // The search comes first, so an absent item throws invalid_argument even when the index is also
  // out of range.
  const int own = detail::IndexOf(list, item, "Item not found in the list.");
  Swap(list, own, detail::Checked(list, index, "index"));
}
template <detail::NotIndex T>
void Swap(std::vector<T>& list, int index, const T& item) {
  Swap(list, item, index);
}

template <class T>
void RemoveLastOf(std::vector<T>& list, const T& value) {
  const auto last = std::find(list.rbegin(), list.rend(), value);
  // The base of a reverse iterator stands one past its element, hence the step back. Removing 1
  // from 1 2 1 3 leaves 1 2 3. An absent value leaves the list alone.
  if (last != list.rend()) list.erase(std::prev(last.base()));
}

template <class Map, class Key>
void TryRemove(Map& dictionary, const Key& key) {
  dictionary.erase(key);
}

/// Whether the set has no element but these.
template <class Set, class... Values>
bool ContainsOnly(const Set& set, const Values&... values) {
  // An empty set passes whatever the values are. Without values the fold is false, so only an
  // empty set passes.
  return std::ranges::all_of(set, [&](const auto& element) { return ((element == values) || ...); });
}

}  // namespace Extensions
