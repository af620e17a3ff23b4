/*
 * Gathers encoded rows by file name and writes them out as tables. Typed rows, texts and sizes all
 * pass through AddEncoded; Encode and Append carry them from one Rows to another in the same form.
 * Write then builds each table and loads it from the very bytes it puts out.
 */
#include "rows.h"

#include <fmt/format.h>

#include <limits>

#include "config/tables.h"
#include "engine/io/json_value.h"
#include "job.h"

namespace bake {
namespace {

constexpr const char* kSizes = "original_size";

}  // namespace

int Rows::AddText(const std::string& text) {
  cfg::Localization row;
  // The mask clears the sign bit, so the id is not negative.
  row.Id = cfg::StableHash(text) & std::numeric_limits<int>::max();
  row.ZhCN = text;
  Add<cfg::TbLocalization>(row);
  return row.Id;
}

void Rows::AddSize(std::string_view bundle, std::string_view asset, Vec2Int size) {
  AddEncoded(kSizes, fmt::format("{}:[{},{}]", JsonValue(fmt::format("{}_{}", bundle, asset)).Dump(), size.x, size.y));
}

void Rows::AddEncoded(std::string_view file, Bytes row) {
  // The same text always encodes to the same row, so repeats are dropped here, including those
  // that come in through Append. Other files keep their duplicates.
  if (file == cfg::TbLocalization::kFileName && !texts_.insert(row).second) return;
  byFile_[std::string(file)].push_back(std::move(row));
}

const std::vector<Bytes>& Rows::RowsOf(std::string_view file) const {
  static const std::vector<Bytes> kNone;
  const auto entry = byFile_.find(file);
  return entry == byFile_.end() ? kNone : entry->second;
}

Bytes Rows::Encode() const {
  TableByteWriter writer;
  for (const auto& [file, rows] : byFile_) {
    for (const Bytes& row : rows) {
      writer.WriteString(file);
      writer.WriteString(row);
    }
  }
  return writer.Written();
}

void Rows::Append(Bytes encoded) {
  for (TableByteReader reader(std::move(encoded)); reader.Remaining() > 0;) {
    const std::string file = reader.ReadString();
    AddEncoded(file, reader.ReadString());
  }
}

void Rows::Write(Output& output) const {
  const cfg::Tables loaded([&](std::string_view file) {
    // A table starts with its row count, so one without rows is still written, with a count of 0.
    TableByteWriter count;
    count.WriteInt(RowsOf(file).size());
    Bytes bytes = count.Written();
    for (const Bytes& row : RowsOf(file)) bytes += row;
    output.AddFile({"datatables", std::string(file)}, ".bytes", bytes);
    return TableByteReader(std::move(bytes));
  });
  output.AddFile({"originalsize", kSizes}, ".json", fmt::format("{{\n{}\n}}\n", fmt::join(RowsOf(kSizes), ",\n")));
}

}  // namespace bake
