/*
 * Draws the validator's window and prepares what a run needs. Start leaves either initialized or
 * initFailed set, and the left panel offers the query only in the first case. Its button hands
 * query_ to run_, whose progress and report both panels then read anew on each draw, so no results
 * are copied into the window. The flag showRules decides at the top of OnGui whether the panels or
 * the rules are drawn.
 */
#include "devtools/validator/resource_validator.h"

#include <algorithm>
#include <stdexcept>

#include "devtools/validator/asset_inspector.h"
#include "devtools/validator/rules_table.h"
#include "engine/assets/bundles.h"
#include "engine/core/exception_text.h"
#include "engine/io/files.h"
#include "engine/io/utf8.h"
#include "engine/platform/services.h"
#include "engine/scene/screen.h"
#include "foundation/quillory.h"

namespace {

constexpr float kMargin = 10;
constexpr float kHeaderHeight = 48;

/// A header's title takes all that buttons of these widths leave.
void DrawTitle(Gui& gui, std::string_view title, std::initializer_list<float> buttonWidths) {
  // With 500 remaining and buttons of 160 and 100, the title gets 240 less two spacings.
  float width = gui.RemainingWidth();
  for (const float button : buttonWidths) width -= button + Gui::kSpacing;
  gui.Label(title, {.width = width});
}

void DrawRuleRow(Gui& gui, const RuleRow& row, float labelWidth) {
  const float ruleWidth = gui.RemainingWidth() - labelWidth - 3 * Gui::kSpacing;
  // Both texts may wrap, so the row is as high as the taller one. Heights are measured with the
  // same widths that the labels are drawn with, or text would not fit its box.
  gui.BoxedRow(std::max(gui.TextHeight(row.label, labelWidth), gui.TextHeight(row.rule, ruleWidth)), [&] {
    gui.Label(row.label, {.width = labelWidth});
    gui.Label(row.rule, {.width = ruleWidth});
  });
}

}  // namespace

void ResourceValidator::Start() {
  try {
    if (!Files::IsFolder(Bundles::Folder()))
      throw std::runtime_error("there is no folder " + Bundles::Folder().string());
    // Tables that are already there are kept and not read again.
    if (!Quillory::datatableManager()) Quillory::datatableManager().emplace().Init();
    // Set last, so that it holds only when both the folder and the tables are there.
    initialized = true;
  } catch (const std::exception& error) {
    initFailed = true;
    initError = Exceptions::Describe(error);
    Log::Error("{} Init failed: {}", AssetInspector::kLogTag, initError);
  }
}

GuiWindow::Skin ResourceValidator::GetSkin() const {
  constexpr float kLargestScale = 3.5f;
  // Never shrinks below 1: a screen twice as wide as the reference gives 2, and a narrower one
  // gives 1.
  return {.scale = std::clamp(Screen::Size().x / Screen::kReferenceSize.x, 1.0f, kLargestScale), .fontSize = 26};
}

void ResourceValidator::OnGui(Gui& gui) {
  constexpr float kLeftShare = 0.45f;
  constexpr float kWidestLeft = 560;
  const Vec2 canvas = gui.CanvasSize();
  if (showRules) return DrawRulesWindow(gui, canvas.x, canvas.y);

  // A canvas 1600 wide would give 720, which is capped at 560. The report then starts at 580 and
  // is 1010 wide, which leaves one margin at the right edge.
  const float left = std::min(kLeftShare * canvas.x, kWidestLeft);
  const float height = canvas.y - 2 * kMargin;
  gui.Box("query", {Vec2(kMargin), {left, height}}, [&] { DrawLeftPanel(gui); });
  gui.Box("report", {{left + 2 * kMargin, kMargin}, {canvas.x - left - 3 * kMargin, height}},
          [&] { DrawRightPanel(gui); });
}

void ResourceValidator::DrawLeftPanel(Gui& gui) {
  constexpr float kHelpWidth = 56;
  constexpr float kErrorHeight = 160;
  constexpr float kStartHeight = 72;
  constexpr Color kErrorTint{1, 0, 0, 1};
  constexpr Color kHintTint{0.7f, 0.7f, 0.7f, 1};

  gui.Row(kHeaderHeight, [&] {
    DrawTitle(gui, "资源校验（玩法1）", {kHelpWidth});
    if (gui.Button("?", {kHelpWidth, kHeaderHeight})) showRules = !showRules;
  });
  gui.Space(12);
  if (initFailed) {
    gui.Label("初始化失败：", {.tint = kErrorTint});
    // Returning here and below keeps a run from being started without tables.
    return gui.TextArea(initError, kErrorHeight, kErrorTint);
  }
  if (!initialized) return gui.Label("初始化中…（资源包与配置表）");

  DrawModeRow(gui, QueryMode::All, "查询全部", nullptr);
  DrawModeRow(gui, QueryMode::ByChapter, "基于 Chapter", &query_.chapterIdsInput);
  DrawModeRow(gui, QueryMode::ByLevel, "基于 Level", &query_.levelIdsInput);
  gui.Space(6);
  gui.Label("多个 ID 请用英文逗号分隔", {.tint = kHintTint});
  gui.Space(24);
  // Disabled during a run, which upholds the rule that only one may go on at a time.
  if (gui.Button(run_.running ? "查询中…" : "开 始 查 询", {Gui::kAuto, kStartHeight}, !run_.running)) {
    // The query is passed by value, so changing the mode meanwhile affects only the next run.
    run_.RunValidationCoroutine(query_);
  }
  gui.Space(12);
  if (run_.running) DrawProgress(gui);
}

void ResourceValidator::DrawModeRow(Gui& gui, QueryMode mode, const std::string& label, std::string* ids) {
  constexpr float kRowHeight = 46;
  constexpr Vec2 kToggleSize{220, 42};
  constexpr Vec2 kFieldSize{280, 42};
  gui.Row(kRowHeight, [&] {
    // Nothing happens when the toggle comes back unset, so one mode is always chosen.
    if (gui.Toggle(" " + label, query_.mode == mode, kToggleSize)) query_.mode = mode;
    if (ids) gui.TextField((label + " ID").c_str(), *ids, kFieldSize, query_.mode == mode && !run_.running);
  });
}

void ResourceValidator::DrawProgress(Gui& gui) const {
  constexpr float kBarHeight = 18;
  constexpr Color kTrack{0.15f, 0.15f, 0.15f, 1};
  constexpr Color kFill{0.3f, 0.8f, 0.3f, 1};
  gui.Label(fmt::format("进度：{}/{}  ({:.1f}%)", run_.progressDone, run_.progressTotal, run_.Progress() * 100));
  gui.ProgressBar(run_.Progress(), kBarHeight, kTrack, kFill);
  if (!run_.progressLabel.empty()) gui.Label(run_.progressLabel);
}

void ResourceValidator::DrawRightPanel(Gui& gui) {
  constexpr float kCountersHeight = 100;
  constexpr float kCopyWidth = 160;
  constexpr float kClearWidth = 100;
  ValidationReport& report = run_.report;
  gui.Row(kCountersHeight, [&] {
    DrawTitle(gui, fmt::format("输出  issues={} / req={}", report.issueCount, report.requirementCount),
              {kCopyWidth, kClearWidth});
    if (gui.Button("复制全部", {kCopyWidth, kHeaderHeight})) CopyReport();
    // This also zeroes both counters. A run in progress goes on appending, and its closing totals
    // count from here.
    if (gui.Button("清空", {kClearWidth, kHeaderHeight})) report.ClearOutput();
  });
  gui.ScrollView("output", outputScroll, [&] { gui.Paragraphs(report.output); });
}

void ResourceValidator::CopyReport() const {
  Clipboard::SetText(run_.report.output);
  // The tag keeps this line from being held against an asset if a run is capturing logs. The
  // length is in characters, as a Chinese one takes several bytes in UTF-8.
  Log::Info("{} 已复制到剪贴板（{} 字符）", AssetInspector::kLogTag, Utf8::Length(run_.report.output));
}

void ResourceValidator::DrawRulesWindow(Gui& gui, float width, float height) {
  constexpr float kCloseWidth = 180;
  constexpr float kLabelShare = 0.28f;
  constexpr float kWidestLabel = 380;
  // A width of 1000 gives (1000 - 60) * 0.28, about 263; wide windows stop at 380.
  const float labelWidth = std::min((width - 6 * kMargin) * kLabelShare, kWidestLabel);
  gui.Box("rules", {Vec2(kMargin), Vec2(width, height) - 2 * kMargin}, [&] {
    gui.Row(kHeaderHeight, [&] {
      DrawTitle(gui, "校验规则（玩法1，权威定义见 RULES.md）", {kCloseWidth});
      if (gui.Button("关闭", {kCloseWidth, kHeaderHeight})) showRules = false;
    });
    // Drawn outside the scroll view so that the headings stay in place, with the same label width
    // so that the columns line up.
    DrawRuleRow(gui, {"Bundle", "规则"}, labelWidth);
    gui.ScrollView("table", rulesScroll, [&] {
      for (const RuleRow& row : RulesTable) DrawRuleRow(gui, row, labelWidth);
    });
  });
}
