/*
 * Keeps the entries in a vector, in order, beside a hash table that gives each key's index in it.
 * Lookups go through the table and iteration walks the vector, so whatever changes one must change
 * the other. A reference or iterator to an entry holds only until the next insertion or removal.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

/// A hash map that is iterated in the order of insertion. Adding or removing an entry moves the others in memory.
template <class Key, class Value>
class OrderedMap {
 public:
  /// Throws when the key is there already.
  Value& Add(Key key, Value value) {
    // The size before the append is the index that the new entry gets. A duplicate throws before
    // the vector is touched.
    if (!indices_.emplace(key, entries_.size()).second) throw std::invalid_argument("the key is in the map already");
    return entries_.emplace_back(std::move(key), std::move(value)).second;
  }

  Value& operator[](const Key& key) { return contains(key) ? at(key) : Add(key, Value()); }
  Value& at(const Key& key) { return entries_[indices_.at(key)].second; }
  const Value& at(const Key& key) const { return entries_[indices_.at(key)].second; }
  Value* Find(const Key& key) { return contains(key) ? &at(key) : nullptr; }
  const Value* Find(const Key& key) const { return contains(key) ? &at(key) : nullptr; }
  bool contains(const Key& key) const { return indices_.contains(key); }

  bool erase(const Key& key) {
    const auto entry = indices_.extract(key);
    if (!entry) return false;
    entries_.erase(entries_.begin() + entry.mapped());
    // Entries behind the gap have moved down by one: after erasing b from a, b, c, the table still
    // has 2 for c, which now sits at 1.
    for (size_t i = entry.mapped(); i < entries_.size(); ++i) indices_[entries_[i].first] = i;
    return true;
  }
  void clear() { *this = {}; }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<Key, Value>> entries_;
  std::unordered_map<Key, size_t> indices_;
};
