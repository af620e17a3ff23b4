/*
 * Gives each test a content folder and a bundle folder of its own. `Put` and `Edit` write the
 * sources, the test bakes them with `options`, and `Baked`, `LoadTables` and `RecordedSize` read
 * the outcome from wherever `options.bundles` points.
 */
#pragma once

#include <gtest/gtest.h>

#include "baker.h"
#include "config/tables.h"
#include "engine/io/files.h"
#include "engine/io/json_value.h"
#include "job.h"
#include "support/temp_folder.h"

/// Bakes content of the test's own in a temporary folder, and reads the result.
class BakeTest : public testing::Test {
 protected:
  /// From now on the game's own bundles are read.
  void ReadGameBundles() {
    options.bundles = std::filesystem::canonical("/proc/self/exe").parent_path() / "../bundles";
  }
  void Put(const std::string& file, std::string_view text) { Files::Write(options.content / file, text); }
  // Changes the first occurrence alone. A `from` that the file lacks makes `replace` throw
  // `std::out_of_range`, so an outdated edit cannot pass unnoticed.
  void Edit(const std::string& file, std::string_view from, std::string_view to) {
    std::string text = Files::Read(options.content / file);
    Put(file, text.replace(text.find(from), from.size(), to));
  }
  Bytes Baked(const std::string& file) const { return Files::Read(options.bundles / file); }
  cfg::Tables LoadTables() const {
    return cfg::Tables(
        [&](std::string_view name) { return TableByteReader(Baked("datatables/" + std::string(name) + ".bytes")); });
  }
  Vec2 RecordedSize(const std::string& key) const {
    const JsonArray size = *JsonValue::Parse(Baked("originalsize/original_size.json"))[key].As<JsonArray>();
    return {*size[0].As<std::int64_t>(), *size[1].As<std::int64_t>()};
  }

  // Must stay before `options`, whose initialiser calls `folder.Path()`: members are initialised
  // in the order of declaration.
  TempFolder folder;
  bake::Options options{.content = folder.Path() / "content", .bundles = folder.Path() / "bundles"};
};
