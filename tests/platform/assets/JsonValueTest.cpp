// Prefab files are read through JsonValue: members must keep the order they were written in
// (children and components are built in that order), and an error must point at the line and
// column, since the files are written by hand.
#include "platform/codec/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace af {
namespace {

TEST(JsonValue, KeepsDocumentOrderAndValueKinds) {
  auto parsed = JsonValue::Parse(R"({"z": 1, "a": [true, null, "x", -2.5e1], "m": {"q": false, "b": {}}})");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  const JsonValue& v = parsed.Value();
  ASSERT_TRUE(v.IsObject());
  ASSERT_EQ(v.members.size(), 3u);
  EXPECT_EQ(v.members[0].first, "z");
  EXPECT_EQ(v.members[1].first, "a");
  EXPECT_EQ(v.members[2].first, "m");
  const JsonValue* a = v.Find("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->items.size(), 4u);
  EXPECT_EQ(a->items[0].kind, JsonValue::Kind::Bool);
  EXPECT_TRUE(a->items[0].boolean);
  EXPECT_TRUE(a->items[1].IsNull());
  EXPECT_EQ(a->items[2].text, "x");
  EXPECT_DOUBLE_EQ(a->items[3].number, -25.0);
  const JsonValue* m = v.Find("m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->members[0].first, "q");
  EXPECT_EQ(m->members[1].first, "b");
  EXPECT_TRUE(m->Find("b")->IsObject());
  EXPECT_EQ(v.Find("missing"), nullptr);
  EXPECT_EQ(a->Find("z"), nullptr) << "Find on an array finds nothing";
}

TEST(JsonValue, LargeIntegersAndEscapesSurvive) {
  auto parsed = JsonValue::Parse(R"(["caf\u00e9 \"q\"\n", 9007199254740993, 18446744073709551615])");
  ASSERT_TRUE(parsed.Ok()) << parsed.Error();
  EXPECT_EQ(parsed.Value().items[0].text, "caf\xC3\xA9 \"q\"\n");
  EXPECT_GT(parsed.Value().items[2].number, 1.8e19);
}

struct BadCase {
  const char* text;
  const char* position;
};

TEST(JsonValue, ErrorsNameLineAndColumn) {
  const BadCase cases[] = {
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7"},  // missing colon
      {"{\"a\": [1, 2,, 3]}", "line 1, column 13"},          // empty element
      {"[1, 2]\n  x", "line 2, column 3"},                   // text after the document
      {"{\"a\": tru}", "line 1, column 7"},                  // misspelt word
      {"{\n\"name\": \"open", "line 2, column 9"},           // string never closed, at its opening quote
      {"{\"a\": 1,}", "line 1, column 9"},                   // trailing comma
      {"", "line 1, column 1"},
  };
  for (const BadCase& c : cases) {
    auto parsed = JsonValue::Parse(c.text);
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.Error().find(c.position), std::string::npos) << c.text << " -> " << parsed.Error();
  }
}

}  // namespace
}  // namespace af
