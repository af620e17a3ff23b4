#pragma once

#include <map>
#include <set>

#include "config/shared_records.h"
#include "engine/core/geometry.h"

namespace bake {

class Output;

/// Rows for the tables and for the list of original sizes, gathered from many jobs.
class Rows {
 public:
  template <class Table>
  void Add(const typename Table::Row& row) {
    TableByteWriter writer;
    row.Write(writer);
    AddEncoded(Table::kFileName, writer.Written());
  }
  /// Returns the text's id, which depends on the text alone.
  int AddText(const std::string& text);
  void AddSize(std::string_view bundle, std::string_view asset, Vec2Int size);

  /// For `Append`.
  Bytes Encode() const;
  void Append(Bytes encoded);

  /// Writes the fourteen tables and the original sizes, and throws when the game could not load them.
  void Write(Output& output) const;

 private:
  void AddEncoded(std::string_view file, Bytes row);
  const std::vector<Bytes>& RowsOf(std::string_view file) const;

  std::map<std::string, std::vector<Bytes>, std::less<>> byFile_;
  std::set<Bytes> texts_;
};

inline cfg::Vector2 ToRecord(Vec2 vector) { return {vector.x, vector.y}; }

}  // namespace bake
