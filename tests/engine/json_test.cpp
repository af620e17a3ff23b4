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

TEST(JsonTest, AMisfitTakesItsDefaultOrThrows) {
  const std::string defaults = Json::Write(Home());
  for (const char* text :
       {R"({"rooms":"3"})", R"({"rooms":1.5})", R"({"rooms":2147483648})", R"({"warmth":1e39})", R"({"mood":2})",
        R"({"pet":[]})", R"({"floors":{}})", R"({"floors":[true]})", R"({"guests":{"1":5}})", R"({"guests":{"x":{}}})",
        R"({"guests":{"5.0":{}}})", R"({"cell":{"x":"1"}})"}) {
    bool isPartial = false;
    EXPECT_EQ(Json::Write(Json::Read<Home>(JsonValue::Parse(text), Json::Misfit::Skip, &isPartial)), defaults) << text;
    EXPECT_TRUE(isPartial) << text;
    EXPECT_THROW(Json::Parse<Home>(text), JsonError) << text;
  }
  bool isPartial = false;
  const JsonValue harmless = JsonValue::Parse(R"({"rooms":null,"floors":[null],"other":1})");
  EXPECT_EQ(Json::Write(Json::Read<Home>(harmless, Json::Misfit::Skip, &isPartial)), defaults);
  EXPECT_FALSE(isPartial);
  EXPECT_FALSE(Json::Parse<std::optional<Home>>("null"));
  EXPECT_THROW(Json::Parse<Home>("null"), JsonError);
}

TEST(JsonTest, BadTextThrowsWithoutBeingQuoted) {
  for (const std::string& text :
       {std::string(), std::string("{\"secret"), std::string("{} secret"), Bytes(100'000, '[')}) {
    EXPECT_THAT([&] { JsonValue::Parse(text); }, ThrowsMessage<JsonError>(Not(HasSubstr("secret"))));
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
