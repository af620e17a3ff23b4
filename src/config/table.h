#pragma once

#include <unordered_map>

#include "config/record.h"

namespace cfg {

/// A string literal as a template argument.
template <size_t Size>
struct FileName {
  constexpr FileName(const char (&literal)[Size]) { std::char_traits<char>::copy(text, literal, Size); }
  char text[Size]{};
};

/// The records of one table file. Other records point at them, so a table is never copied.
template <FileName Name, class Record>
class ListTable {
 public:
  using Row = Record;
  static constexpr std::string_view kFileName = Name.text;

  explicit ListTable(TableByteReader& reader) : _dataList(RecordCodec<Record>::ReadList(reader)) {}
  ListTable(const ListTable&) = delete;
  ListTable& operator=(const ListTable&) = delete;

  /// In file order.
  const std::vector<Record>& DataList() const { return _dataList; }

  void ResolveRef(const Tables& tables) {
    for (Record& record : _dataList) record.ResolveRef(tables);
  }

 private:
  std::vector<Record> _dataList;
};

/// A table whose records are also found by one of their fields.
template <FileName Name, class Record, auto KeyField>
class MapTable : public ListTable<Name, Record> {
 public:
  using Key = std::conditional_t<std::is_same_v<decltype(KeyField), int Record::*>, int, std::string_view>;

  explicit MapTable(TableByteReader& reader) : ListTable<Name, Record>(reader) {
    _dataMap.reserve(this->DataList().size());
    for (const Record& record : this->DataList()) {
      if (!_dataMap.emplace(record.*KeyField, &record).second)
        throw TableFormatError("duplicate key " + KeyText(record.*KeyField));
    }
  }

  const std::unordered_map<Key, const Record*>& DataMap() const { return _dataMap; }

  /// Null when no record has the key.
  const Record* GetOrDefault(Key key) const {
    const auto entry = _dataMap.find(key);
    return entry == _dataMap.end() ? nullptr : entry->second;
  }
  /// Throws `std::out_of_range` when no record has the key.
  const Record& Get(Key key) const {
    if (const Record* record = GetOrDefault(key)) return *record;
    throw std::out_of_range(std::string(Name.text) + " has no key " + KeyText(key));
  }
  const Record& operator[](Key key) const { return Get(key); }

 private:
  static std::string KeyText(int key) { return std::to_string(key); }
  static std::string KeyText(std::string_view key) { return std::string(key); }

  std::unordered_map<Key, const Record*> _dataMap;
};

}  // namespace cfg
