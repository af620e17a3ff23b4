/*
 * Checks the layout groups by building small node trees from XML under the scene root and
 * comparing the children's boxes with numbers worked out by hand. Each test first lets Frames() or
 * RebuildLayout() place the children, then reads them by name through Box(). World coordinates are
 * turned into offsets from the parent's top left corner, so that the expected numbers read like
 * the XML.
 */
#include "engine/widgets/layout_group.h"

#include <gtest/gtest.h>

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene.h"
#include "support/player.h"

namespace {

class LayoutGroupTest : public testing::Test, public Player {
 protected:
  static Node& Build(std::string_view xml) { return Layouts::Parse(xml, "group", Scene::Root()); }

  /// Left, top, width and height, from the parent's top left corner.
  static std::array<float, 4> Box(std::string_view name) {
    const Rect own = Find(name).WorldBounds(), parent = Find(name).Parent()->WorldBounds();
    // World y grows upwards, so the distance from the top is the parent's upper edge minus the
    // node's own.
    return {own.min.x - parent.min.x, parent.Max().y - own.Max().y, own.size.x, own.size.y};
  }
  static std::array<float, 4> Is(float left, float top, float width, float height) {
    return {left, top, width, height};
  }
};

TEST_F(LayoutGroupTest, ARowAlignsTheActiveChildrenWhateverTheirPivots) {
  Build(R"(
    <HorizontalLayoutGroup name="Row" size="600 200" spacing="20" padding="40 0 0 0" align="bottom">
      <Node name="A" size="100 50" pivot="0 0"/>
      <Node name="Hidden" active="false"/>
      <Node name="Free"><IgnoreLayout/></Node>
      <Node name="B" size="200 80" pivot="1 1"/>
    </HorizontalLayoutGroup>)");
  Frames();
  // The two children and the gap take 100 + 20 + 200 = 320 of the 560 that the left padding
  // leaves. Half of the remaining 240 goes before A: 40 + 120 = 160. Free takes no part and stays
  // centred: (600 - 100) / 2 = 250.
  EXPECT_EQ(Box("A"), Is(160, 150, 100, 50));
  EXPECT_EQ(Box("B"), Is(280, 120, 200, 80));
  EXPECT_EQ(Box("Free"), Is(250, 50, 100, 100));
}

TEST_F(LayoutGroupTest, AGridWrapsAndItsFitterFollows) {
  Node& grid = Build(R"(
    <GridLayoutGroup name="Grid" size="360 0" cell="100 60" spacing="20 10" padding="10 5 10 15">
      <ContentSizeFitter/>
    </GridLayoutGroup>)");
  for (const char* name : {"A", "B", "C", "D"}) grid.CreateChild(name);
  RebuildLayout(grid);
  // Three columns just fit: 3 * 100 + 2 * 20 = 340, which is 360 less the side paddings. D wraps
  // to 15 + 60 + 10 = 85, and the height is 15 + 2 * 60 + 10 + 5 = 150.
  EXPECT_EQ(Box("C"), Is(250, 15, 100, 60));
  EXPECT_EQ(Box("D"), Is(10, 85, 100, 60));
  EXPECT_EQ(grid.Size().y, 150);

  FindPart<GridLayoutGroup>(grid).columns = 1;
  Frames();
  // Four rows now: 4 * 60 + 3 * 10 + 20 = 290.
  EXPECT_EQ(grid.Size().y, 290);
}

TEST_F(LayoutGroupTest, NestedGroupsFitWrappedTextInOnePass) {
  Node& bubble = Build(R"(
    <VerticalLayoutGroup name="Bubble" padding="30" spacing="10" fitChildren="true" stretchChildren="true">
      <ContentSizeFitter fit="both" max="460 9999"/>
      <Text name="Words" text="你好"/>
      <HorizontalLayoutGroup name="Buttons" shareLength="true"><Node name="No" size="20"/><Node name="Yes" size="20"/></HorizontalLayoutGroup>
    </VerticalLayoutGroup>)");
  Frames();
  EXPECT_NEAR(bubble.Size().x, 140, 1);
  const float line = Find("Words").Size().y;

  Find<Text>("Words").SetText("一二三四五六七八九十一二三四五六七八九十一二三");
  RebuildLayout(bubble);
  EXPECT_EQ(bubble.Size().x, 460);
  EXPECT_GT(Find("Words").Size().y, 2.5 * line);
  // The 90 are the padding of 2 * 30, the spacing of 10 and the buttons' height of 20.
  EXPECT_NEAR(bubble.Size().y, Find("Words").Size().y + 90, 0.01);
  // The buttons share the inner width of 460 - 60 = 400, so the second starts at 200.
  EXPECT_NEAR(Box("Yes")[0], 200, 0.01);
}

}  // namespace
