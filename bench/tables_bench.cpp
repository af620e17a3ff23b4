/*
 * Times building all the tables from bytes in memory: 20000 texts, 20000 stickers and 1000
 * sections, with the other tables empty. The bytes are written once before the loop, by File and a
 * function that fills each row.
 */
#include <benchmark/benchmark.h>

#include <map>

#include "config/tables.h"

namespace {

constexpr int kStickers = 20000;
constexpr int kStickersPerSection = 20;

// Sixty to a level: index 125 gives "10002-5".
std::string StickerId(int index) { return std::to_string(10000 + index / 60) + "-" + std::to_string(index % 60); }

// The number of rows goes first, then the rows one after another.
template <class Table>
std::pair<std::string_view, Bytes> File(int count, const std::function<void(typename Table::Row&, int)>& fill) {
  TableByteWriter writer;
  writer.WriteInt(count);
  for (int i = 0; i < count; ++i) {
    typename Table::Row row;
    fill(row, i);
    row.Write(writer);
  }
  return {Table::kFileName, writer.Written()};
}

void FillText(cfg::Localization& text, int index) {
  text.Id = index;
  text.ZhCN = "窗边打盹的橘猫";
}

void FillSticker(cfg::mode1::Sticker& sticker, int index) {
  sticker.StickerId = StickerId(index);
  sticker.Description = index;
  sticker.PosInSheet = sticker.GripUV = cfg::Vector2();
  sticker.PostIdList = {StickerId(index + 1), StickerId(index + 2)};
}

// Sections take consecutive runs of 20: section 3 holds indexes 60 to 79, "10001-0" to "10001-19".
// So each sticker belongs to exactly one section.
void FillSection(cfg::mode1::Section& section, int index) {
  section.SectionId = StickerId(index);
  for (int i = 0; i < kStickersPerSection; ++i)
    section.StickerIds.push_back(StickerId(index * kStickersPerSection + i));
}

void LoadTables(benchmark::State& state) {
  const std::map<std::string_view, Bytes> files = {
      File<cfg::TbLocalization>(kStickers, FillText), File<cfg::mode1::TbSticker>(kStickers, FillSticker),
      File<cfg::mode1::TbSection>(kStickers / kStickersPerSection, FillSection)};
  for (auto _ : state) {
    // A table without a file gets a single zero byte, which reads as a count of no rows.
    cfg::Tables tables(
        [&](std::string_view name) { return TableByteReader(files.contains(name) ? files.at(name) : Bytes(1, 0)); });
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(LoadTables)->Name("Tables/Load20000")->Unit(benchmark::kMillisecond);

}  // namespace
