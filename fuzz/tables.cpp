// The input is the name of a table on a line of its own, then that table's file. The other tables are empty.

#include "config/tables.h"

#include <optional>

#include "target.h"

namespace {

template <class Table>
Bytes Encode(const Table& table) {
  TableByteWriter writer;
  writer.WriteInt(table.DataList().size());
  for (const auto& record : table.DataList()) record.Write(writer);
  return writer.Written();
}

template <class Table>
void Check(const Table& table) {
  for (const auto& record : table.DataList()) record.ToString();
  const Bytes encoded = Encode(table);
  TableByteReader reader(encoded);
  Require(Encode(Table(reader)) == encoded, "a table reads back as it was written");
}

}  // namespace

void Fuzz(std::string_view input) {
  const size_t lineEnd = input.find('\n');
  const auto load = [&](std::string_view name) {
    return TableByteReader(name == input.substr(0, lineEnd) ? Bytes(input.substr(lineEnd + 1)) : Bytes(1, '\0'));
  };
  std::optional<cfg::Tables> tables;
  try {
    tables.emplace(load);
  } catch (const TableFormatError&) {
    return;
  }
  std::apply([](const auto&... table) { (Check(table), ...); }, tables->All());
}
