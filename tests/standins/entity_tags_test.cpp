/*
 * Checks, as a table of header pairs against the current save, when an upload may go ahead, and
 * then which ids can be made into a tag.
 */
#include "standins/entity_tags.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityTags, AnUploadMayReplaceOnlyTheSaveThatItsHeadersName) {
  const std::optional<std::string> none;
  const std::optional<std::string> a = "a";
  const struct {
    const char* ifMatch;
    const char* ifNoneMatch;
    std::optional<std::string> current;
    bool allows;
  } cases[] = {
      {"", "", none, true},         {"", "", a, true},
      {"\"a\"", "", a, true},       {" \"b\" , \"a\" ", "", a, true},
      {"\"b\"", "", a, false},      {"\"a\"", "", none, false},
      {"W/\"a\"", "", a, false},  // a weak tag never matches strongly
      {"a", "", a, false},        // nor does an id without its quotes
      {"*", "", a, true},           {"*", "", none, false},
      {"", "*", none, true},        {"", "*", a, false},
      {"", "\"b\"", a, true},       {"", "W/\"a\"", a, false},
      {"\"a\"", "\"a\"", a, false},
  };
  // If-Match compares strongly and If-None-Match weakly, so W/"a" fails to name save a in the
  // first header but does name it in the second. When both are given, both must agree.
  for (const auto& [ifMatch, ifNoneMatch, current, allows] : cases) {
    EXPECT_EQ(EntityTags::Allows(ifMatch, ifNoneMatch, current), allows)
        << "If-Match: " << ifMatch << ", If-None-Match: " << ifNoneMatch << ", current " << current.value_or("none");
  }
  EXPECT_EQ(EntityTags::Of("4f-9"), "\"4f-9\"");
  // An id that cannot stand between quotes as it is gets no tag at all, rather than an escaped
  // one.
  for (const char* unfit : {"", "a\"b", "a b", "a\\b", "云"}) EXPECT_EQ(EntityTags::Of(unfit), std::nullopt) << unfit;
}

}  // namespace
