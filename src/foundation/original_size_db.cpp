/*
 * Keeps a table from lower-case "bundle_asset" keys to sizes, and sizes images by it. `Init` fills
 * the table through `ParseFromJson`, and `TryGet` builds the same form of key to search it. Until
 * then lookups find nothing, and images fall back to their native size.
 */
#include "foundation/original_size_db.h"

#include <unordered_map>

#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/run_state.h"
#include "engine/io/json.h"

namespace {

constexpr std::string_view kBundle = "originalsize";
constexpr std::string_view kAsset = "original_size";

using SizeMap = std::unordered_map<std::string, Vec2Int>;

struct SizeTable {
  // Empty until a table is loaded, which `IsReady` reports; a loaded table without entries still
  // counts as ready.
  std::optional<SizeMap> map;
};

std::optional<SizeMap>& Sizes() { return RunState<SizeTable>().map; }

// Changes only ASCII letters, so the bytes of other UTF-8 characters pass through untouched.
std::string ToLower(std::string text) {
  for (char& letter : text) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return text;
}

void SetOriginalSize(auto* img, std::string_view bundle, std::string_view asset) {
  if (!img) return;
  if (const std::optional<Vec2Int> size = OriginalSizeDB::TryGet(bundle, asset)) {
    img->GetNode().SetSizeDelta(Vec2(*size));
  } else {
    img->SetNativeSize();
  }
}

}  // namespace

namespace OriginalSizeDB {

void Init() {
  if (const auto table = Loader().Load<TextAsset>(kBundle, kAsset)) {
    ParseFromJson(table->bytes);
  } else {
    Log::Error("[OriginalSizeDB] 加载失败: bundle={} asset={}", kBundle, kAsset);
    // An empty table makes `IsReady` true even after a failed load, and each lookup then misses.
    Sizes().emplace();
  }
}

void ParseFromJson(std::string_view json) {
  // Parsed before the old table is replaced, so JSON that throws leaves the old one in place. A
  // JSON null gives an empty table.
  const auto entries = Json::Parse<std::optional<OrderedMap<std::string, std::vector<int>>>>(json);
  SizeMap& sizes = Sizes().emplace();
  if (!entries) return;
  sizes.reserve(entries->size());
  for (const auto& [key, numbers] : *entries) {
    // Entries with fewer than two numbers are skipped, and numbers after the second are ignored.
    // Of keys that differ only in case, the last one read wins.
    if (numbers.size() >= 2) sizes[ToLower(key)] = {numbers[0], numbers[1]};
  }
  Log::Info("[OriginalSizeDB] 已加载 {} 条原始尺寸记录。", sizes.size());
}

std::optional<Vec2Int> TryGet(std::string_view bundle, std::string_view asset) {
  if (!IsReady() || bundle.empty() || asset.empty()) return std::nullopt;
  // Bundle "RoomBg_S3" with asset "BG" gives "roombg_s3_bg".
  const auto found = Sizes()->find(ToLower(fmt::format("{}_{}", bundle, asset)));
  if (found == Sizes()->end()) return std::nullopt;
  return found->second;
}

bool IsReady() { return Sizes().has_value(); }

int Count() { return IsReady() ? static_cast<int>(Sizes()->size()) : 0; }

}  // namespace OriginalSizeDB

void ImageOriginalSizeEx::SetNativeSizeOriginal(Image* img, std::string_view bundle, std::string_view asset) {
  SetOriginalSize(img, bundle, asset);
}

void ImageOriginalSizeEx::SetNativeSizeOriginal(RawImage* img, std::string_view bundle, std::string_view asset) {
  SetOriginalSize(img, bundle, asset);
}
