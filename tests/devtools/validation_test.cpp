/*
 * Runs the resource validator over the shipped content and over damaged or extended copies of it.
 * A query first becomes a list of checks, gathered from the tables alone, and a full run then
 * loads the asset of each check and adds to the same report. Some tests stop after the gathering,
 * which lets them use chapters and levels that have no art. The tables have to be edited before
 * the table manager is initialised, since it reads them at that point.
 */
#include <sstream>

#include "content_copy.h"
#include "devtools/validator/asset_inspector.h"
#include "devtools/validator/validation_run.h"
#include "foundation/quillory.h"
#include "support/engine_test.h"

namespace {

using namespace cfg::mode1;
using namespace testing;
using Lines = std::vector<std::string>;

// The newline at the end of a report adds no empty line, and an empty report gives no lines at
// all, so a clean result compares equal to an empty list.
Lines LinesOf(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

/// Adds chapters and levels to the shipped tables, none of which has any art.
///
/// Chapter 91 lists level 901, an empty slot and the unknown 999; chapter 92 has a group of level 902; level 903 is in
/// no chapter. The stickers of 901 are still, still, animated | still, animated, animated, still.
class ValidationTest : public EngineTest {
 protected:
  void LoadFixture() {
    content.EditTable<TbChapter>([](auto& rows) {
      Chapter regular, irregular;
      regular.ChapterId = 91;
      regular.LevelList.emplace_back();
      // The slot of -1 has to be passed over in silence, while 999 has to be reported as a level
      // without a row.
      for (const int id : {901, -1, 999}) regular.LevelList[0].emplace_back().LevelId = id;
      // Cloud type 2 is on both pages, so a chapter that asks for its picture only once ends up
      // with two cloud assets and not three.
      for (const auto& types : {std::vector{2, 3}, {2}}) {
        auto& page = regular.ChapterDisplayConfig.TopCloudsWithPosition.emplace_back();
        for (const int type : types) page.emplace_back().CloudType = type;
      }
      irregular.ChapterId = 92;
      // A chapter counts as irregular here by filling its group list in place of its level list.
      // Level 902 is then reached through group 90.
      irregular.LevelGroupList.emplace_back().emplace_back().LevelGroupId = 90;
      rows.insert(rows.end(), {regular, irregular});
    });
    content.EditTable<TbLevelGroup>([](auto& rows) {
      rows.emplace_back().LevelGroupId = 90;
      rows.back().LevelIds = {902};
    });
    content.EditTable<TbLevel>([](auto& rows) {
      // The section lost has no row, but it keeps its place in the level, which is why messages
      // call c section 2.
      for (const auto& [id, sections] : {std::pair{901, Lines{"a", "b"}}, {902, {}}, {903, {"lost", "c", "d"}}}) {
        rows.emplace_back().LevelId = id;
        rows.back().SectionIds = sections;
        // The comparison is made first and its result goes to both flags, so they are set for
        // level 902 alone.
        rows.back().HasPassLight = rows.back().HasForegroundCover = id == 902;
      }
    });
    content.EditTable<TbSection>([](auto& rows) {
      // Sticker 901-8 is in both c and d to show that a level handles it once. The id gone has no
      // row in the sticker table.
      for (const auto& [id, stickers] : {std::pair{"a", Lines{"901-1", "901-2", "901-3"}},
                                         {"b", {"901-4", "901-5", "901-6", "901-7"}},
                                         {"c", {"901-8", "gone"}},
                                         {"d", {"901-8"}}}) {
        rows.emplace_back().SectionId = id;
        rows.back().StickerIds = stickers;
      }
    });
    content.EditTable<TbSticker>([](auto& rows) {
      for (int number = 1; number <= 8; ++number) {
        rows.emplace_back().StickerId = fmt::format("901-{}", number);
        rows.back().HasAnimation = number == 3 || number == 5 || number == 6 || number == 8;
      }
      // After the loop the last row is 901-8. Its three ids cover a reference back to itself, one
      // to a missing sticker and one that has no row.
      rows.back().HasColorHint = true;
      rows.back().SurpriseInteractableIds = {"itself", "nowhere", "unknown"};
    });
    content.EditTable<TbSurpriseInteractable>([](auto& rows) {
      for (const auto& [id, sticker] : {std::pair{"itself", "901-8"}, {"nowhere", "gone"}}) {
        rows.emplace_back().InteractableId = id;
        rows.back().StickerId = sticker;
      }
    });
    // Replaces the manager so that it reads the edited tables. Edits made after this call would go
    // unnoticed.
    Quillory::datatableManager().emplace().Init();
  }

  // Gathers the checks without loading any asset. They stay in the member for Assets and the tests
  // to look through, until the next call clears them.
  Lines Collect(const ValidationQuery& query) {
    ValidationReport report;
    checks.clear();
    CheckCollector(report).CollectChecks(query, checks);
    return LinesOf(report.output);
  }

  // Keeps the order of gathering and any repeats, so an asset that is asked for twice shows up
  // twice.
  Lines Assets(std::string_view bundle) const {
    Lines assets;
    for (const CheckItem& item : checks) {
      if (item.bundle == bundle) assets.push_back(item.assetName);
    }
    return assets;
  }

  Lines Validate(const ValidationQuery& query) {
    run.RunValidationCoroutine(query);
    // The call above returns while the run is still going, and its report is complete only once
    // running has dropped.
    WaitUntil([&] { return !run.running; }, 120);
    return LinesOf(run.report.output);
  }

  // Declared before the run, so the folder of links is made first and is removed only after the
  // run is gone.
  ContentCopy content;
  CheckList checks;
  ValidationRun run;
};

TEST_F(ValidationTest, AllShippedContentHasNoIssue) {
  Quillory::datatableManager().emplace().Init();
  Validate({});
  EXPECT_EQ(run.report.issueCount, 0) << run.report.output;
  // Guards against a scan that finds no issue because it checked next to nothing.
  EXPECT_GT(run.report.requirementCount, 3 * std::ssize(Quillory::TbSticker().DataList()));

  for (const Chapter& chapter : Quillory::TbChapter().DataList()) {
    // A single line means that the chapter raised neither an input error nor a configuration
    // error.
    EXPECT_THAT(Collect({.mode = QueryMode::ByChapter, .chapterIdsInput = std::to_string(chapter.ChapterId)}),
                ElementsAre(StartsWith("待校验：chapters=1")));
  }
}

TEST_F(ValidationTest, BadInputIsReportedInItsOrderAndAnEmptySlotIsNoLevel) {
  LoadFixture();
  // Only the plain comma separates ids. Spaces around an id and a blank entry are ignored, +901 is
  // 901 again and adds no second level, 1，2 stays one piece because its comma is full width, and
  // the last number does not fit into 32 bits.
  EXPECT_THAT(Collect({.mode = QueryMode::ByLevel, .levelIdsInput = " 901, ,-7,abc,+901 ,1，2,99999999999"}),
              ElementsAre("[输入错误] Level[-7] 不存在", "[输入错误] 'abc' 不是合法 ID，已跳过",
                          "[输入错误] '1，2' 不是合法 ID，已跳过", "[输入错误] '99999999999' 不是合法 ID，已跳过",
                          "待校验：chapters=1, levels=1"));
  // The repeated 91 counts once. Its two levels are 901 and 999: the unknown one is counted and
  // reported after the summary, while the empty slot is left out.
  EXPECT_THAT(
      Collect({.mode = QueryMode::ByChapter, .chapterIdsInput = "91,5,91"}),
      ElementsAre("[输入错误] Chapter[5] 不存在", "待校验：chapters=1, levels=2", "[配置错误] Level[999] 不存在"));
  // A query over everything mentions neither 999 nor the missing chapter of level 903, though both
  // are reported when asked for by chapter or by level.
  EXPECT_THAT(Collect({}), Each(Not(AnyOf(HasSubstr("Level[999]"), HasSubstr("Chapter[-1]")))));
}

TEST_F(ValidationTest, RegularAndIrregularChaptersNeedDifferentArt) {
  LoadFixture();
  Collect({.mode = QueryMode::ByChapter, .chapterIdsInput = "91"});
  EXPECT_THAT(Assets("commingsoonhouse"), SizeIs(6));
  EXPECT_THAT(Assets("mode1selectlevelfgcloud"), ElementsAre("mode1_cloud_type2_fg", "mode1_cloud_type3_fg"));
  EXPECT_THAT(Assets("sectionhint"), ElementsAre("s901_section1_hint", "s901_section2_hint"));
  // Three layers match the three runs of still stickers in level 901: 1 and 2 together, then 4,
  // then 7.
  EXPECT_THAT(Assets("levelentrancelayer"), ElementsAre("s901_layer1", "s901_layer2", "s901_layer3"));
  for (const char* bundle : {"chapterbg", "levelcover", "levelcompletelight", "colorhint"}) {
    EXPECT_THAT(Assets(bundle), IsEmpty());
  }

  Collect({.mode = QueryMode::ByChapter, .chapterIdsInput = "92"});
  Lines bundles;
  // Level 902 has no sections, so this list holds only what the chapter, the level and its two
  // flags ask for. Both order and repeats are compared.
  for (const CheckItem& item : checks) bundles.push_back(item.bundle);
  EXPECT_THAT(bundles, ElementsAre("chapterbg", "mode1selectlevelbgcloud", "roombg", "roombg", "levelcompletelight",
                                   "lockedlevelcover", "levelcover", "selectlevelcovereffect", "selectlevelcovereffect",
                                   "selectlevelcovereffect"));
}

TEST_F(ValidationTest, DanglingReferencesAreNamedAndABonusCycleEnds) {
  LoadFixture();
  const std::string main = "[贴纸] Level[903].Section[2](c).Sticker[901-8]";
  const std::string bonus = "[奖励贴纸] Level[903].Section[2](c).Sticker[901-8]";
  const std::string noSticker = " 的 SurpriseInteractable[nowhere] 指向不存在的 Sticker[gone]";
  const std::string noSurprise = " 引用了不存在的 SurpriseInteractable";
  // The stickers are followed depth first. 901-8 leads through itself to 901-8 as a bonus, whose
  // two bad references are reported at once, and the walk does not enter the cycle again. Then
  // come the same two references of the main sticker, and last the missing sticker of section c.
  EXPECT_THAT(Collect({.mode = QueryMode::ByLevel, .levelIdsInput = "903"}),
              ElementsAre("待校验：chapters=1, levels=1", "[配置错误] Chapter[-1] 不存在", bonus + noSticker,
                          bonus + noSurprise, main + noSticker, main + noSurprise,
                          "[配置错误] Level[903].Section[2](c) 含 null sticker（StickerIds_Ref 解引用失败）"));

  EXPECT_THAT(Assets("colorhint"), SizeIs(2));
  // The main and the bonus use of the sticker stay separate checks, because they need different
  // animations: loop and idle for the one, loop alone for the other.
  std::erase_if(checks, [](const CheckItem& item) { return item.kind != CheckKind::Skeleton; });
  ASSERT_THAT(checks, SizeIs(2));
  EXPECT_THAT(std::pair(checks[0].owner, checks[0].requiredAnims), Pair(main, ElementsAre("loop", "idle")));
  EXPECT_THAT(std::pair(checks[1].owner, checks[1].requiredAnims), Pair(bonus, ElementsAre("loop")));
}

TEST_F(ValidationTest, ADamagedCopyGivesOneIssueForEachDamage) {
  // The result of the search is used without a check for the end, so level 10055 must be in the
  // shipped table. The flag has to be set for the missing light further down to count as an issue.
  content.EditTable<TbLevel>([](auto& rows) { std::ranges::find(rows, 10055, &Level::LevelId)->HasPassLight = true; });
  content.EditTable<TbSticker>([](auto& rows) {
    std::ranges::find(rows, "10055-4", &Sticker::StickerId)->SurpriseInteractableIds = {"unknown"};
  });
  content.Remove("levelcompletelight/s10055_lighing.png");
  content.Replace("roombg/s10055_bg.png", "not a picture");
  Quillory::datatableManager().emplace().Init();

  // The bad reference is found while gathering and so stands before the line with the total. The
  // two pictures follow during the run, with different words for one that fails to load and one
  // that is absent.
  EXPECT_THAT(Validate({.mode = QueryMode::ByLevel, .levelIdsInput = "10055"}),
              ElementsAre("收集校验项…", "待校验：chapters=1, levels=1",
                          EndsWith(".Sticker[10055-4] 引用了不存在的 SurpriseInteractable"),
                          MatchesRegex("共 [0-9]+ 项校验，开始执行…"),
                          StartsWith("[局内] Level[10055] 加载报错 roombg/s10055_bg (全部关卡): "),
                          "[局内] Level[10055] 缺少资源 levelcompletelight/s10055_lighing (HasPassLight=true)", "---",
                          MatchesRegex("扫描完成: issues=3, requirements=[1-9][0-9]+, 耗时=[0-9]+\\.[0-9]s")));
}

TEST_F(ValidationTest, ADamagedSkeletonIsReportedByThePieceThatFailed) {
  const auto skeleton = [](std::string_view atlas, std::string_view animations = "") {
    return fmt::format(R"(<skeleton atlas="{}" bounds="0 0 9 9">{}</skeleton>)", atlas, animations);
  };
  // Each source breaks one step later than the one before: the text, its parsing, the atlas name,
  // the atlas, its texture and finally the animations. Every absent animation gets a line of its
  // own, and purr is listed once although it is there twice.
  const std::pair<std::string, Lines> cases[] = {
      {"", {"猫 依赖损坏 anim/cat: source 为空"}},
      {"<cat/>", {"猫 加载报错 anim/cat: SkeletonData::Parse 抛出 runtime_error: cat: not a skeleton"}},
      {skeleton(""), {"猫 依赖损坏 anim/cat: atlas 为空"}},
      {skeleton("gone"), {"猫 依赖损坏 anim/cat: atlas[0] 为 null"}},
      {skeleton("torn"), {"猫 依赖损坏 anim/cat: atlas[0].texture 为 null"}},
      {skeleton("fur"),
       {"猫 动画 anim/cat 缺少片段 'loop'（必需 loop/idle; 现有 <空>）",
        "猫 动画 anim/cat 缺少片段 'idle'（必需 loop/idle; 现有 <空>）"}},
      {skeleton("fur", R"(<animation name="purr"/><animation name="loop"/><animation name="purr"/>)"),
       {"猫 动画 anim/cat 缺少片段 'idle'（必需 loop/idle; 现有 purr,loop）"}},
      {skeleton("fur", R"(<animation name="idle"/><animation name="loop"/>)"), {}}};
  // The atlas fur is a real picture. The atlas torn is found, unlike gone, but yields no texture.
  content.Replace("anim/fur.png", Pixels({2, 2}).EncodePng());
  content.Replace("anim/torn.png", "not a picture");

  for (const auto& [source, issues] : cases) {
    content.Replace("anim/cat.skel", source);
    ValidationReport report;
    AssetInspector inspector(report);
    // All cases write to the same path, so each one gets a new loader, inspector and report that
    // hold nothing from the case before.
    Loader loader;
    inspector.ExecuteCheck(loader, {CheckKind::Skeleton, "anim", "cat", "猫", "", {"loop", "idle"}}).Result();
    EXPECT_EQ(LinesOf(report.output), issues) << source;
  }
}

TEST_F(ValidationTest, LoggedErrorsAreHeldAgainstAnAssetThatLoads) {
  ValidationReport report;
  AssetInspector inspector(report);
  Loader loader;
  // Of the six entries only two are kept: first, cut at its line break, and second, since
  // exceptions count as errors. The warning, the validator's own message and the error after the
  // end are left out.
  inspector.BeginCaptureLogs();
  Log::Error("first\nand more");
  Log::Warning("only a warning");
  Log::Error("[ResourceValidator] its own");
  Log::Write(LogLevel::Exception, "second");
  inspector.EndCaptureLogs();
  Log::Error("too late");

  // A missing asset is reported as missing and the logged errors are not added to it. The asset
  // that loads gets one issue for each of them.
  inspector.InspectSprite(loader, {.bundle = "kit", .assetName = "gone", .owner = "甲", .ruleNote = "注"});
  inspector.InspectSprite(loader, {.bundle = "kit", .assetName = "white", .owner = "乙"});
  // ExecuteCheck reports nothing for the same asset, so errors captured before it are not held
  // against its check.
  inspector.ExecuteCheck(loader, {.bundle = "kit", .assetName = "white", .owner = "丙"});
  EXPECT_THAT(LinesOf(report.output), ElementsAre("甲 缺少资源 kit/gone (注)", "乙 加载期报错 kit/white: first",
                                                  "乙 加载期报错 kit/white: second"));
}

TEST_F(ValidationTest, WithoutTablesTheRunEndsWithoutASummary) {
  // The failed gathering must still end the run, or the wait in Validate would not be met. There
  // is no closing line with totals.
  EXPECT_THAT(Validate({}), ElementsAre("收集校验项…", StartsWith("[扫描错误] 收集校验项异常: ")));
}

}  // namespace
