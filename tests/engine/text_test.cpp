/*
 * Checks how Text breaks lines, measures itself and draws its glyphs. Layout is read through caret
 * positions and preferred sizes, drawing by counting pixels of one exact colour on a captured
 * screen. The tests use strong, distinct colours for fill, tags and outline, so that the counts do
 * not mix.
 */
#include "engine/canvas/text.h"

#include "engine/io/utf8.h"
#include "pictures.h"

namespace {

class TextTest : public EngineTest {
 protected:
  static Text& Make(std::string_view attributes, std::string content) {
    auto& text = FindPart<Text>(Build(fmt::format(R"(<Text name="text" {}/>)", attributes)));
    // Set after the build and not as an attribute, so tags and "<" need no escaping for XML.
    text.SetText(std::move(content));
    return text;
  }

  static long Count(Color32 color) {
    const Pixels screen = Graphics::CaptureScreen();
    // Only exact matches count, so the blended pixels along the edges are left out.
    return std::count(screen.Data().begin(), screen.Data().end(), color);
  }
};

TEST_F(TextTest, BreaksLinesByTheRulesOfChinese) {
  // Four Chinese characters fit a line. A bar marks where the next line starts.
  for (const std::string_view expected : {"云边花园", "云边花园|真好看", "云边花|园。好看", "你好呀|《花园》",
                                          "你好|sticker", "一\n|二", "园园园园 |好", "000000|0000"}) {
    std::string content(expected);
    std::erase(content, '|');
    const Text& text = Make(R"(size="160 400" fontSize="40")", content);
    std::string lines;
    int index = 0;
    for (const char32_t character : Utf8::Decode(content)) {
      // A caret lower than the one before it means that a new line has begun, so the bars are
      // rebuilt from the layout itself.
      if (text.CaretPosition(index).y < text.CaretPosition(index - 1).y) lines += '|';
      Utf8::Append(lines, character);
      ++index;
    }
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(TextTest, MeasuresAndPlacesItself) {
  Text& text = Make(R"(size="100 200" fontSize="40" align="top-left")", "<color=#f00>云边</color> 花园");
  EXPECT_EQ(text.CharacterCount(), 5);
  EXPECT_FALSE(text.IsCharacterVisible(2));
  // Two lines of 50 each, as only two characters fit a width of 100.
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 100);
  // Caret 4 follows one character on the second line: x is -50 + 40, and y is the middle of that
  // line, which runs from 50 down to 0.
  EXPECT_THAT(text.CaretPosition(4), IsNear(Vec2(-10, 25)));
  EXPECT_EQ(text.CaretIndexAt({500, 10}), 5);

  text.GetNode().SetSize({text.PreferredWidth(), 200});
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 50);

  text.SetText("");
  text.SetAlignment(TextAlignment::Bottom);
  EXPECT_THAT(text.CaretPosition(0), IsNear(Vec2(0, -75)));

  text.SetText("a<b <color=nope></b>");
  // Only the closing tag vanishes, 20 - 4 = 16; the lone "<" and the tag with an unknown colour
  // stay as text.
  EXPECT_EQ(text.CharacterCount(), 16);
  text.SetRichText(false);
  EXPECT_EQ(text.CharacterCount(), 20);
}

TEST_F(TextTest, TagsAndOutlineKeepTheirColoursAndCharactersCanBeHidden) {
  Text& text = Make(R"(size="900 300" fontSize="200" color="#00ff00" outline="10" outlineColor="#0000ff")",
                    "云<color=#ff0000>园</color>");
  const long green = Count(kGreen);
  const long red = Count(kRed);
  EXPECT_GT(green, 200);
  EXPECT_GT(red, 200);
  EXPECT_GT(Count(kBlue), green + red);

  // Recolours only the text outside tags, so yellow takes over exactly the green pixels.
  text.SetColor({1, 1, 0, 1});
  EXPECT_EQ(Count(kYellow), green);
  EXPECT_EQ(Count(kRed), red);

  text.SetMaxVisibleCharacters(1);
  EXPECT_EQ(Count(kRed), 0);
  text.SetCharacterScale(0, 0.5f);
  // Half the scale leaves about a quarter of the area, hence the bound of a third.
  EXPECT_THAT(Count(kYellow), testing::AllOf(testing::Gt(0), testing::Lt(green / 3)));
}

TEST_F(TextTest, StaysSharpInALargerWindow) {
  Make(R"(size="900 300" fontSize="120" color="#ff0000")", "花园");
  const long small = Count(kRed);
  Screen::SetWindowSize(Screen::WindowSize() * 3);
  // Stretched glyphs would keep their share of soft edges, and have nine times the solid pixels at most.
  EXPECT_GT(Count(kRed), small * 10);
}

TEST_F(TextTest, KeepsItsGlyphsWhenOthersFillThePage) {
  // Placed above the giant's rectangle, so the two never overlap and their counts stay
  // independent.
  Make(R"(pos="0 900" size="900 300" fontSize="120" color="#ff0000")", "花园");
  const long red = Count(kRed);
  Text& giant = Make(R"(size="1000 1000" fontSize="900" color="#00ff00")", "云");
  const long green = Count(kGreen);
  for (char32_t character = U'丐'; character < U'丐' + 20; ++character) {
    giant.SetText(Utf8::Encode({&character, 1}));
    EXPECT_GT(Count(kGreen), 0);
  }
  giant.SetText("云");
  // Equal counts show that a glyph used earlier comes back whole, and that the small text lost
  // none of its own.
  EXPECT_EQ(Count(kGreen), green);
  EXPECT_EQ(Count(kRed), red);
}

TEST_F(TextTest, LeavesAPictureOfEveryStyle) {
  Build(R"(<Image name="paper" anchor="stretch" color="#FFF7EC">
    <Text name="title" pos="0 900" size="900 200" fontSize="110" bold="true" text="云边花园" color="#FFE3A3" outline="8"
          outlineColor="#6B4F6E"/>
    <Text name="body" pos="0 500" size="800 400" align="top-left" lineSpacing="1.2"
          text="把&lt;color=#FF7E4B>贴纸&lt;/color>拖到房间里，放在它的&lt;b>位置&lt;/b>上。双指捏合可以放大或缩小画面！\nLevel 12 · 08:45"/>
    <Text name="small" pos="0 200" size="800 100" fontSize="30" align="right" text="最小的字也要看得清楚，藏着惊喜。"/>
    <Text name="turned" rotation="12" size="800 100" fontSize="60" text="轻轻撕下一张贴纸"/>
  </Image>)");
  // Counts only the fill of the title; the other styles are there to be seen in the picture.
  EXPECT_GT(std::ranges::count(Screenshot("engine-text").Data(), Color32{0xFF, 0xE3, 0xA3, 255}), 100);
}

}  // namespace
