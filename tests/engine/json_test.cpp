#include "engine/io/json.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/core/geometry.h"
#include "engine/core/observable.h"
#include "engine/core/ordered_map.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/save_file.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

enum class Mood { Calm, Merry };
bool IsValid(Mood mood) { return mood == Mood::Calm || mood == Mood::Merry; }

struct Pet {
  std::string Name = "cat";

  JSON_FIELDS_AS("pet_name", Name)
};

struct Home {
  int rooms = 2;
  float warmth = 0.5f;
  Observable<Mood> mood{Mood::Merry};
  std::optional<Pet> pet;
  std::vector<int> floors;
  std::map<int, Pet> guests;
  OrderedMap<std::string, bool> lights;
  Vec3Int cell{0};
  Time::Date built;

  JSON_FIELDS(rooms, warmth, mood, pet, floors, guests, lights, cell, built)
};

TEST(JsonTest, ARecordIsWrittenAsItWasRead) {
  const std::string text = R"({"rooms":-3,"warmth":0.1,"mood":0,"pet":{"pet_name":"云\"\\\u000a"},"floors":[2,1],)"
                           R"("guests":{"7":{"pet_name":""}},"lights":{"z":true,"a":false},"cell":{"x":1,"y":2,"z":3},)"
                           R"("built":-9223372036854775808})";
  EXPECT_EQ(Json::Write(Json::Parse<Home>(text)), text);
  EXPECT_EQ(JsonValue::Parse(text).Dump(), text);
}

TEST(JsonTest, TheLargestFloatsReadBack) {
  for (const float warmth : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
    EXPECT_EQ(Json::Parse<Home>(Json::Write(Home{.warmth = warmth})).warmth, warmth);
  }
}

TEST(JsonTest, AMisfitTakesItsDefaultOrThrowsAndIsNamedByItsPath) {
  const std::string defaults = Json::Write(Home());
  const std::pair<const char*, const char*> cases[] = {
      {R"({"rooms":"3"})", "rooms"},
      {R"({"rooms":1.5})", "rooms"},
      {R"({"rooms":-0.0})", "rooms"},
      {R"({"rooms":2147483648})", "rooms"},
      {R"({"warmth":1e39})", "warmth"},
      {R"({"mood":2})", "mood"},
      {R"({"pet":[]})", "pet"},
      {R"({"floors":{}})", "floors"},
      {R"({"floors":[null,true]})", "floors[1]"},
      {R"({"guests":{"1":5}})", "guests.1"},
      {R"({"guests":{"x":{}}})", "guests.x"},
      {R"({"guests":{"5.0":{}}})", "guests.5.0"},
      {R"({"lights":{"\udc00":true}})", "lights.\uFFFD"},
      {R"({"cell":{"x":"1"}})", "cell.x"},
      // Numbers that JSON allows beyond what the field can hold.
      {R"({"rooms":12345678901234567891})", "rooms"},
      {R"({"rooms":1e400})", "rooms"},
      {R"({"warmth":-1E+400})", "warmth"},
      {R"({"built":18446744073709551616})", "built"},
  };
  for (const auto& [text, path] : cases) {
    std::vector<std::string> leftOut;
    EXPECT_EQ(Json::Write(Json::Read<Home>(JsonValue::Parse(text), Json::Misfit::Skip, &leftOut)), defaults) << text;
    EXPECT_THAT(leftOut, ElementsAre(path)) << text;
    EXPECT_THAT([&] { Json::Parse<Home>(text); }, ThrowsMessage<JsonError>(HasSubstr('"' + std::string(path) + '"')))
        << text;
  }
  std::vector<std::string> leftOut;
  Json::Read<Home>(JsonValue::Parse(R"({"guests":{"7":{"pet_name":3}},"floors":[1,"2",3,[]]})"), Json::Misfit::Skip,
                   &leftOut);
  EXPECT_THAT(leftOut, ElementsAre("floors[1]", "floors[3]", "guests.7.pet_name"));
  EXPECT_EQ(Json::NameLeftOut({"a", "b", "c", "d", "e"}), "a, b, c and 2 more");

  leftOut.clear();
  const JsonValue harmless = JsonValue::Parse(R"({"rooms":null,"floors":[null],"other":1})");
  EXPECT_EQ(Json::Write(Json::Read<Home>(harmless, Json::Misfit::Skip, &leftOut)), defaults);
  EXPECT_THAT(leftOut, testing::IsEmpty());
  EXPECT_FALSE(Json::Parse<std::optional<Home>>("null"));
  EXPECT_THROW(Json::Parse<Home>("null"), JsonError);
}

struct Tag {
  std::string name;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(name)
};

struct Shelf {
  int books = 0;
  std::vector<Tag> tags;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(books, tags)
};

TEST(JsonTest, ARecordThatKeepsUnknownKeysWritesThemBackAfterItsOwnThroughAnyChange) {
  Shelf shelf = Json::Parse<Shelf>(R"({"colour":"red","books":3,"tags":[{"tint":[1,{"a":null}],"name":"a"},)"
                                   R"({"name":"b"}],"colour":"blue","later":{"x":null}})");
  shelf.books = 4;
  std::swap(shelf.tags[0], shelf.tags[1]);
  shelf.tags.push_back({.name = "c"});
  const std::string written = Json::Write(shelf);
  EXPECT_EQ(written, R"({"books":4,"tags":[{"name":"b"},{"name":"a","tint":[1,{"a":null}]},{"name":"c"}],)"
                     R"("colour":"red","colour":"blue","later":{"x":null}})");
  EXPECT_EQ(Json::Write(Json::Parse<Shelf>(written)), written);
  EXPECT_EQ(Json::Write(Json::Parse<Home>(R"({"rooms":3,"other":1})")), Json::Write(Home{.rooms = 3}))
      << "a record without them drops them";
}

struct Spot {
  Vec3Int cell{0};
  Vec3 at{0};
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(cell, at)
};

TEST(JsonTest, ARecordThatKeepsUnknownKeysKeepsThoseOfItsVectorsAfterTheirAxesThroughAnyChange) {
  Spot spot = Json::Parse<Spot>(R"({"cell":{"zW":7,"x":1,"y":0,"z":4},"at":{"x":0.5,"w":{"a":[]},"y":0,"z":1},)"
                                R"("note":1})");
  spot.cell.x = 2;
  spot.at = {};
  const std::string written = Json::Write(spot);
  EXPECT_EQ(written, R"({"cell":{"x":2,"y":0,"z":4,"zW":7},"at":{"x":0,"y":0,"z":0,"w":{"a":[]}},"note":1})");
  EXPECT_EQ(Json::Write(Json::Parse<Spot>(written)), written);
}

// A newer build's value is written back byte for byte, whatever its numbers: this build holds each number that it
// would write in other text as the text that came.
TEST(JsonTest, AnUnknownValueComesBackAsItWasWrittenWhateverItsNumbers) {
  for (const char* number : {"1e400", "-1E+400", "12345678901234567891", "18446744073709551615", "18446744073709551616",
                             "-9223372036854775809", "-0.0", "-0", "1.50", "2e3", "0.1", "-9223372036854775808"}) {
    const std::string text = R"({"books":1,"tags":[],"later":[)" + std::string(number) + R"(,{"n":)" + number + "}]}";
    EXPECT_EQ(Json::Write(Json::Parse<Shelf>(text)), text);
    EXPECT_EQ(JsonValue::Parse(number).Dump(), number);
  }
}

// -0 is JSON's text of a whole number too, and stands for 0 in any field, element or key of one.
TEST(JsonTest, MinusZeroIsZeroAsAWholeNumber) {
  std::vector<std::string> leftOut;
  const Home home = Json::Read<Home>(
      JsonValue::Parse(R"({"rooms":-0,"mood":-0,"floors":[-0],"guests":{"-0":{}},"cell":{"x":-0,"y":1,"z":-0},)"
                       R"("built":-0})"),
      Json::Misfit::Skip, &leftOut);
  EXPECT_THAT(leftOut, testing::IsEmpty());
  EXPECT_EQ(home.rooms, 0);
  EXPECT_EQ(home.mood.Value(), Mood::Calm);
  EXPECT_THAT(home.floors, ElementsAre(0));
  EXPECT_TRUE(home.guests.contains(0));
  EXPECT_EQ(home.cell, Vec3Int(0, 1, 0));
  EXPECT_EQ(home.built, Time::Date());
}

// Two keys of a map that stand for one key: the first is read, and the other is a misfit, so that the file is kept
// before it is written over and neither is lost.
TEST(JsonTest, AKeyThatAnotherKeyAlreadyStandsForIsAMisfitAndTheFirstOfAMapIsKept) {
  const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
      {R"({"guests":{"7":{"pet_name":"a"},"07":{"pet_name":"b"}}})", R"({"7":{"pet_name":"a"}})", {"guests.07"}},
      {R"({"guests":{"-0":{"pet_name":"a"},"0":{},"00":{}}})", R"({"0":{"pet_name":"a"}})", {"guests.0", "guests.00"}},
      {R"({"lights":{"a":true,"b":true,"a":false}})", R"({"a":true,"b":true})", {"lights.a"}},
  };
  for (const auto& [text, kept, paths] : cases) {
    std::vector<std::string> leftOut;
    const Home home = Json::Read<Home>(JsonValue::Parse(text), Json::Misfit::Skip, &leftOut);
    EXPECT_EQ(home.guests.empty() ? Json::Write(home.lights) : Json::Write(home.guests), kept) << text;
    EXPECT_EQ(leftOut, paths) << text;
    EXPECT_THROW(Json::Parse<Home>(text), JsonError) << text;
  }

  // A record that keeps unknown keys is written back, and would lose the earlier of two members of one name, of its
  // own or of a vector's. The later counts, as it always has.
  std::vector<std::string> leftOut;
  const Spot spot = Json::Read<Spot>(JsonValue::Parse(R"({"cell":{"x":1,"y":2,"x":3},"at":{"x":1},"at":{"x":2}})"),
                                     Json::Misfit::Skip, &leftOut);
  EXPECT_EQ(spot.cell, Vec3Int(3, 2, 0));
  EXPECT_EQ(spot.at.x, 2);
  EXPECT_THAT(leftOut, ElementsAre("at", "cell.x"));
}

// A string under a key that this build does not know comes back as it came: its escapes, and a lone half of a
// surrogate pair, which JSON allows though no UTF-8 can hold it. So does the name of such a key.
TEST(JsonTest, AnUnknownStringComesBackAsItWasWrittenEscapesAndLoneSurrogatesAndAll) {
  for (const char* string : {R"("a\nb\/c\u00e9\ud83d\ude00")", R"("\ud800")", R"("\udc00")", R"("\uDBFFx\uD800\u0041")",
                             R"("\"\\\u001F\t")", R"("\ufffd")"}) {
    const std::string text =
        R"({"books":1,"tags":[],"later":[)" + std::string(string) + ",{" + string + ":" + string + "}]}";
    EXPECT_EQ(Json::Write(Json::Parse<Shelf>(text)), text);
    EXPECT_EQ(JsonValue::Parse(string).Dump(), string);
  }
  EXPECT_EQ(*JsonValue::Parse(R"("a\nb\/c\u00e9\ud83d\ude00\ud800")").As<std::string>(),
            "a\nb/c\u00e9\U0001F600\uFFFD");
}

// A string that the game reads cannot hold a lone surrogate: it reads with the replacement character in its place, and
// the record counts as read in part. Written again, the string is whole.
TEST(JsonTest, ALoneSurrogateInAStringThatIsReadIsReplacedAndNamed) {
  std::vector<std::string> leftOut;
  const Home home =
      Json::Read<Home>(JsonValue::Parse(R"({"pet":{"pet_name":"a\ud800b"}})"), Json::Misfit::Skip, &leftOut);
  EXPECT_EQ(home.pet->Name, "a\uFFFDb");
  EXPECT_THAT(leftOut, ElementsAre("pet.pet_name"));
  leftOut.clear();
  Json::Read<Home>(JsonValue::Parse(Json::Write(home)), Json::Misfit::Skip, &leftOut);
  EXPECT_THAT(leftOut, testing::IsEmpty());
}

// The writer gives a float of -0 the text "-0", which reads back as itself: one write is a fixed point.
TEST(JsonTest, AFieldOfMinusZeroReadsBackAsItself) {
  const std::string written = Json::Write(Json::Parse<Home>(R"({"warmth":-0.0})"));
  EXPECT_TRUE(std::signbit(Json::Parse<Home>(written).warmth));
  EXPECT_EQ(Json::Write(Json::Parse<Home>(written)), written);
}

TEST(JsonTest, BadTextThrowsWithoutBeingQuoted) {
  for (const std::string& text :
       {std::string(), std::string("{\"secret"), std::string("{} secret"), Bytes(100'000, '[')}) {
    EXPECT_THAT([&] { JsonValue::Parse(text); }, ThrowsMessage<JsonError>(Not(HasSubstr("secret"))));
  }
}

// Whitespace, a byte order mark and every form of UTF-8 and of a number that JSON allows, and nothing that it does not.
TEST(JsonTest, TheReaderTakesJsonAndNothingElse) {
  for (const std::string text :
       {"\xEF\xBB\xBF{}", " [ 1 , {\"a\" : true } ,null,false,-1.5e-3,\"\"]\r\n\t", "\"\xF4\x8F\xBF\xBF\"",
        "\"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\"", "0", "-0.0E+1", "1e-400"}) {
    EXPECT_NO_THROW(JsonValue::Parse(text)) << text;
  }
  EXPECT_EQ(JsonValue::Parse(" [ 1 , {\"a\" : true } ,null]\n").Dump(), "[1,{\"a\":true},null]");
  for (const char* text : {// Escapes.
                           R"("\x")", R"("\u12")", R"("\u12g4")", R"("\ud800\u")",
                           // Bytes: an end within a string, a control character, and what is no UTF-8.
                           "\"a", "\"\x01\"", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
                           "\"\xE2\x82\"", "\xEF\xBB{}",
                           // Numbers and words.
                           "01", "-", "1.", "1e", "1e+", ".5", "+1", "tru", "nul", "falsey",
                           // Structure.
                           "[1,]", "[1 2]", R"({"a":1,})", R"({"a" 1})", "{1:2}", "[", "]", "{}}", "\"\\\"", "/**/1"}) {
    EXPECT_THROW(JsonValue::Parse(text), JsonError) << text;
  }
}

TEST(JsonTest, WhatJsonCannotHoldStillGivesReadableText) {
  const Home home = Json::Parse<Home>(Json::Write(Home{.warmth = NAN, .pet = Pet{"a\xFF"}}));
  EXPECT_EQ(home.warmth, 0.5f);
  EXPECT_EQ(home.pet->Name, "a\uFFFD");
  EXPECT_EQ(JsonValue(0.1f).Dump(), "0.1");
}

using SaveFileTest = EngineTest;

TEST_F(SaveFileTest, HoldsARecordUnderItsKeyAndNamesItselfWhenBroken) {
  const SaveFile file("0/pet.es3");
  const std::string path = Application::DataFolder() / "0/pet.es3";
  EXPECT_FALSE(file.TryLoad<Pet>("data"));
  file.Save("data", Pet{"dog"});
  EXPECT_EQ(Files::Read(path), R"({"data":{"pet_name":"dog"}})");
  EXPECT_EQ(file.Load<Pet>("data").Name, "dog");

  for (const char* broken : {"", R"({"data":{"pet)", "[]", R"({"data":null})", R"({"data":3})"}) {
    Files::Write(path, broken);
    EXPECT_THAT([&] { file.Load<Pet>("data"); }, ThrowsMessage<std::runtime_error>(HasSubstr(path))) << broken;
  }
}

TEST_F(SaveFileTest, WithAPasswordItOpensForThatPasswordOnly) {
  SaveFile("cache.es3", "right").Save("data", Pet{"a secret"});
  EXPECT_THAT(Files::Read(Application::DataFolder() / "cache.es3"), Not(HasSubstr("a secret")));
  EXPECT_EQ(SaveFile("cache.es3", "right").Load<Pet>("data").Name, "a secret");
  EXPECT_THAT([] { SaveFile("cache.es3", "wrong").Load<Pet>("data"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("cache.es3")));
}

TEST_F(SaveFileTest, KeepsOneCopyOfTheSameBytesAndClearsTheTemporariesThatAKillLeft) {
  const SaveFile file("0/pet.es3");
  const std::string folder = Application::DataFolder() / "0";
  file.Save("data", Pet{"dog"});
  const SaveFile::KeptCopy first = file.KeepOriginal();
  EXPECT_TRUE(first.isNew);
  const SaveFile::KeptCopy again = file.KeepOriginal();
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(again.path, first.path);
  EXPECT_TRUE(file.KeepOriginal("newer").isNew) << "a copy for another reason";
  file.Save("data", Pet{"cat"});
  const SaveFile::KeptCopy other = file.KeepOriginal();
  EXPECT_TRUE(other.isNew);
  EXPECT_EQ(Files::Read(other.path), Files::Read(folder + "/pet.es3"));

  file.Save("data", Pet{"bird"});
  for (const char* name : {"pet.es3.tmp", "pet.es3.damaged-20270101-000000.tmp", "pet.es3.newer-1.tmp", "cat.es3.tmp"})
    Files::Write(folder + "/" + name, Files::Read(folder + "/pet.es3"));
  EXPECT_TRUE(file.KeepOriginal().isNew) << "a copy cut short is none";

  file.RemoveLeftovers();
  std::vector<std::string> temporaries;
  for (const std::string& name : Files::List(folder)) {
    if (name.ends_with(".tmp")) temporaries.push_back(name);
  }
  EXPECT_THAT(temporaries, ElementsAre("cat.es3.tmp")) << "another file's is left alone";
}

// A file's own object may hold more than the record, from another writer. A record that keeps unknown keys keeps
// those too, and writes them back after its own key. Of two records under the key, the later counts.
TEST_F(SaveFileTest, KeysBesideTheRecordLiveWithARecordThatKeepsUnknownKeys) {
  const SaveFile file("0/shelf.es3");
  const std::string path = Application::DataFolder() / "0/shelf.es3";
  Files::Write(path, R"({"before":[1e400,"\ud800"],"data":{"books":2,"tags":[]},"after":{"a\u00e9":-0.0}})");
  std::vector<std::string> leftOut;
  Shelf shelf = file.Load<Shelf>("data", &leftOut);
  EXPECT_THAT(leftOut, testing::IsEmpty());
  shelf.books = 3;
  file.Save("data", shelf);
  const std::string written = R"({"data":{"books":3,"tags":[]},"before":[1e400,"\ud800"],"after":{"a\u00e9":-0.0}})";
  EXPECT_EQ(Files::Read(path), written);
  file.Save("data", file.Load<Shelf>("data"));
  EXPECT_EQ(Files::Read(path), written);

  Files::Write(path, R"({"data":{"books":1},"data":{"books":2}})");
  EXPECT_EQ(file.Load<Shelf>("data", &leftOut).books, 2);
  EXPECT_THAT(leftOut, ElementsAre("data"));
}

using BuildSettingsTest = EngineTest;

TEST_F(BuildSettingsTest, FindTheCertificateBesideThemAndRefuseAWrongType) {
  const std::string path = Application::DataFolder() / "settings.json";
  Files::Write(path, R"({"ca_file": "ca.pem"})");
  EXPECT_EQ(BuildSettings::Load(path).ca_file, Application::DataFolder() / "ca.pem");
  Files::Write(path, R"({"qq_group": 123})");
  EXPECT_THAT([&] { BuildSettings::Load(path); },
              ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr(path), HasSubstr("qq_group"))));
}

}  // namespace
