#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "config/collage_records.h"
#include "devtools/validator/check_item.h"
#include "devtools/validator/validation_report.h"

enum class QueryMode { All, ByChapter, ByLevel };

/// Which chapters and levels to validate.
struct ValidationQuery {
  QueryMode mode = QueryMode::All;
  /// Ids with commas between them, as they were typed.
  std::string chapterIdsInput;
  std::string levelIdsInput;
};

/// Turns collage chapters and levels into the assets that they need, by the rules of docs/RULES.md.
///
/// Bad input and references that lead nowhere go into the report, and the collection goes on.
class CheckCollector {
 public:
  explicit CheckCollector(ValidationReport& report) : report_(report) {}

  /// The chapters' items come before the levels'. Throws when the tables are not loaded.
  void CollectChecks(const ValidationQuery& query, CheckList& list);

  /// Empty entrance slots are left out; a level of a group may come twice.
  static std::vector<int> EnumerateLevelIdsOfChapter(const cfg::mode1::Chapter& chapter);
  /// -1 for a level that is in no chapter, and nothing when the lookup fails.
  static std::optional<int> TryLevelToChapterId(int levelId);

 private:
  using Visited = std::unordered_set<std::string>;

  /// Hands over each id as it comes to it, so that all complaints about the input stand in its order.
  void ParseIds(std::string_view raw, const std::function<void(int)>& take);
  void CollectChapterChecks(int chapterId, CheckList& list);
  void CollectLevelChecks(int levelId, CheckList& list);
  void CollectStickerChecks(int levelId, const std::string& sectionLabel, const cfg::mode1::Sticker* sticker,
                            bool fromBonus, Visited& visited, CheckList& list);

  ValidationReport& report_;
};
