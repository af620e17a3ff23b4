/*
 * Feeds hand-written bytes to the table reader and checks the numbers, records, references and
 * chapter lookups that come out. FromHex turns hex text into bytes, and Load builds a whole Tables
 * from the few files a test names. The bytes follow the record layout field by field, so a field
 * added to a record shifts all that comes after it and these strings must change with it.
 */
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "config/catalogue.h"

namespace {

using namespace cfg;
using namespace Extensions;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Reads tokens parted by spaces and keeps the low byte of each. Joined pieces therefore need a
// space between them: "00" and "03" run together would give one byte, not two.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  std::istringstream text(hex);
  for (int byte; text >> std::hex >> byte;) bytes += static_cast<char>(byte);
  return bytes;
}

/// The files that are not given are empty tables.
Tables Load(const std::map<std::string_view, std::string>& hexFiles) {
  return Tables([&](std::string_view name) {
    // A table starts with its number of records, so the single byte 00 is a table without any.
    return TableByteReader(FromHex(hexFiles.contains(name) ? hexFiles.at(name) : "00"));
  });
}

// Sticker "a", text 5, size 7, animated, scale 0.5, at (1, 2), not on the sheet, under "a", "x" and "a".
const std::string kSticker =
    "01 61 05 07 02 00 00 00 3F 00 00 80 3F 00 00 00 40 00 00 00 00 00 00 00 00 00 00 03 01 61 01 78 01 61 00 00 ";
// Two floats of 0. The spaces at both ends let it be joined to other pieces.
const std::string kOrigin = " 00 00 00 00 00 00 00 00 ";

// The high bits of the first byte give the length: 0 for one byte, 10 for two, 110 for three, 1110
// for four and 1111 for five. The remaining bits lead the value, high byte first, so BF FF is 3F
// FF, or 16383. In the five-byte form the low bits of the first byte are ignored, as FF 00 00 01
// 00 shows, and negative numbers need that form.
TEST(TableBytes, ReadsEveryCompactFormAndWritesTheShortest) {
  const struct {
    const char* hex;
    int value;
    bool isShortest;
  } cases[] = {{"7F", 127, true},
               {"80 80", 128, true},
               {"BF FF", 16383, true},
               {"C0 40 00", 16384, true},
               {"C0 00 01", 1, false},
               {"EF 01 02 03", 0x0F010203, true},
               {"F0 10 00 00 00", 1 << 28, true},
               {"FF 00 00 01 00", 256, false},
               {"F0 C3 52 05 19", -1018034919, true}};
  for (const auto& [hex, value, isShortest] : cases) {
    TableByteReader reader(FromHex(hex));
    EXPECT_EQ(reader.ReadInt(), value) << hex;
    EXPECT_EQ(reader.Remaining(), 0u) << hex;
    TableByteWriter writer;
    writer.WriteInt(value);
    // Longer forms than needed are read but not written: C0 00 01 gives 1, which is written as 01.
    EXPECT_EQ(writer.Written() == FromHex(hex), isShortest) << hex;
  }
}

TEST(Tables, ReadsResolvesAndPrintsRecords) {
  // The FF after the one counted record is left over, and the load must accept it.
  const Tables tables =
      Load({{"mode1_tbsticker", "01 " + kSticker + "FF"}, {"tblocalization", "01 05 03 E4 BD A0" + kOrigin}});
  const mode1::Sticker& sticker = tables.TbSticker["a"];
  // The animation flag is stored as 02 and still prints True, so a flag need not be exactly 1.
  EXPECT_EQ(sticker.ToString(),
            "{ stickerId:a,description:5,stickerSize:7,hasAnimation:True,defaultScale:0.5,targetPos:{ x:1,y:2,},"
            "posInSheet:,soloSceneOffset:{ "
            "x:0,y:0,},hasColorHint:False,postIdList:[a,x,a],gripUV:,surpriseInteractableIds:[],}");
  EXPECT_EQ(TextOf(sticker.Description_Ref), "你");
  // References keep the places of their ids: the repeated "a" appears twice, and the unknown "x"
  // leaves a null between them.
  EXPECT_THAT(sticker.PostIdList_Ref, ElementsAre(&sticker, nullptr, &sticker));
  EXPECT_EQ(tables.TbSticker.GetOrDefault("A"), nullptr);
  EXPECT_THROW(tables.TbLevel.Get(1), std::out_of_range);
}

TEST(Tables, ReadsItemRolesAndCountsTheMess) {
  const Tables tables =
      Load({{"mode2_tbstickermode2",
             "03 01 61 00 00 00 00 00 F0 2F 82 32 C7 00 00 00 3F "
             "01 62 01 00 02 01 00 00 00 01 01 61 F0 BA EB A0 49 01 63 00 00 00 00 00 F0 C3 52 05 19"}});
  // The five-byte number late in each record picks the kind of ItemType, and the fields of that
  // kind follow: a float of 0.5 for "a", none for "c".
  const auto& items = tables.TbStickerMode2.DataList();
  EXPECT_EQ(items[0].ItemType->ToString(), "{ initialAngle:0.5,}");
  EXPECT_EQ(items[1].MetaData->ToString(), "{ description:0,itemType:FLAT_TOP,isMoveable:True,}");
  EXPECT_EQ(items[1].ParentId_Ref, &items[0]);
  EXPECT_EQ(items[2].ItemType->ToString(), "{ }");

  mode2::LevelMode2 level;
  for (const char* id : {"a", "b", "b", "c", "unknown"}) level.InitialStickers.emplace_back().StickerId = id;
  // This level is built by hand, so its ids must be resolved as a load would do it.
  level.ResolveRef(tables);
  EXPECT_EQ(CleanModeItemCount(level), 2);
}

TEST(Tables, DamageFailsTheLoadAndNamesTheFile) {
  // In order: a repeated key, a record count far beyond the data, a negative count, a text length
  // beyond the data, and an ItemType of no known kind.
  std::vector<std::pair<std::string, std::string>> cases = {{"mode1_tbsticker", "02 " + kSticker + kSticker},
                                                            {"mode1_tbsticker", "F0 7F FF FF FF"},
                                                            {"mode1_tbsticker", "F0 80 00 00 00"},
                                                            {"tblocalization", "01 05 F0 7F FF FF FF" + kOrigin},
                                                            {"mode2_tbstickermode2", "01 01 61 00 00 00 00 00 00"}};
  // Three characters are one byte and its space, so the record is cut after each whole byte, from
  // nothing at all to all but the last one.
  for (size_t length = 0; length < kSticker.size(); length += 3)
    cases.emplace_back("mode1_tbsticker", "01 " + kSticker.substr(0, length));
  for (const auto& [file, hex] : cases) {
    EXPECT_THAT([&] { Load({{file, hex}}); }, ThrowsMessage<TableFormatError>(HasSubstr(file))) << hex;
  }
}

TEST(Catalogue, FindsLevelsPagesAndNeighbours) {
  const std::string rest = " 00" + kOrigin + "00 00 00 00 00 00 ";
  // Chapter 1 has the slots {10, empty} and {11} and an empty page of groups; chapter 2 the groups {9} and {7}.
  const Tables tables = Load({{"mode1_tbchapter", "02 01 00 02 02 0A 00 FF FF FF FF FF 00 01 0B 00 01 00" + rest +
                                                      "02 00 00 02 01 09 00 01 07 00" + rest},
                              {"mode1_tblevelgroup", "01 07 00 02 14 15 00" + kOrigin},
                              {"mode2_tbchaptermode2", "01 03 00 01 1E" + kOrigin + "00"},
                              {"tbchapterlist", "04 01 01 00 00 01 03 00 00 01 02 00"}});
  const mode1::Chapter& regular = tables.TbChapter[1];
  const mode1::Chapter& grouped = tables.TbChapter[2];
  EXPECT_FALSE(IsIrregular(regular));
  // The slot written as FF FF FF FF FF holds -1 and is left out.
  EXPECT_THAT(GetAllLevelIds(regular, tables), ElementsAre(10, 11));
  // Group 9 is not in the group table and adds nothing, so both levels come from group 7.
  EXPECT_THAT(GetAllLevelIds(grouped, tables), ElementsAre(20, 21));
  EXPECT_TRUE(GetLevelsOnPage(regular, -1).empty());
  EXPECT_EQ(GetPageCount(mode1::Chapter()), 1);
  EXPECT_EQ(FindPageIndexOfLevel(grouped, 21, tables), 1);
  EXPECT_EQ(TryFindLevelGroupOfLevel(grouped, 21, tables), &grouped.LevelGroupList[1][0]);
  // A level that no chapter holds gives -1.
  for (const auto& [level, chapter] : {std::pair(11, 1), {20, 2}, {30, 3}, {99, -1}}) {
    EXPECT_EQ(Utility::LevelId2ChapterId(level, tables), chapter);
  }

  EXPECT_EQ(TryGetPrevChapterId(regular, tables), std::nullopt);
  // The chapter list runs 1, then 3 of the other mode, an empty entry, and 2. Neighbours and
  // numbers pass over entries of another kind, so 2 follows 1 and is number 2.
  EXPECT_EQ(TryGetNextChapterId(regular, tables), 2);
  EXPECT_EQ(TryGetPrevChapterId(grouped, tables), 1);
  EXPECT_EQ(GetChapterNumber(grouped, tables), 2);
  EXPECT_EQ(TryGetNextChapterId(tables.TbChapterMode2[3], tables), std::nullopt);
  EXPECT_EQ(TryGetNextChapterId(mode1::Chapter(), tables), std::nullopt);
}

}  // namespace
