// Factories read their properties through PrefabProps and must never fail on a missing or
// mistyped value: each getter falls back, and colours come in both of the forms the files use.
#include "platform/assets/PrefabProps.h"

#include <gtest/gtest.h>

namespace af {
namespace {

// Returns the value itself, so that each test keeps it in a local that outlives the PrefabProps
// pointing at it. A text that does not parse records a failure and gives a default value, so the
// test carries on.
JsonValue Parse(const char* text) {
  auto parsed = JsonValue::Parse(text);
  EXPECT_TRUE(parsed.Ok()) << parsed.Error();
  return parsed.Ok() ? parsed.Value() : JsonValue{};
}

TEST(PrefabProps, ReadsPresentValuesAndFallsBackOnMissingOrMistyped) {
  const JsonValue json = Parse(R"({
    "f": 1.5, "i": 2.6, "b": true, "s": "text", "v2": [1, 2], "v3": [1, 2, 3],
    "wrongVec": [1, "x", 3], "short": [1, 2], "huge": 1e12, "names": ["a", 3, "b"],
    "obj": {"k": 4}, "list": [{"k": 1}, 5, {"k": 2}]
  })");
  const PrefabProps p(&json);
  EXPECT_FLOAT_EQ(p.Float("f", 9.f), 1.5f);
  EXPECT_FLOAT_EQ(p.Float("s", 9.f), 9.f);
  EXPECT_FLOAT_EQ(p.Float("nope", 9.f), 9.f);
  // 2.6 becomes 3, so Int rounds to the nearest whole number and does not cut off the fraction.
  EXPECT_EQ(p.Int("i", 0), 3);
  EXPECT_EQ(p.Int("huge", 7), 7) << "out of int range";
  EXPECT_TRUE(p.Bool("b", false));
  EXPECT_TRUE(p.Bool("f", true)) << "a number is not a bool";
  EXPECT_EQ(p.String("s", "x"), "text");
  EXPECT_EQ(p.String("f", "x"), "x");
  EXPECT_EQ(p.Vec2("v2", {}), Vector2(1, 2));
  EXPECT_EQ(p.Vec3("v3", {}), Vector3(1, 2, 3));
  // One mistyped element rejects the whole vector; the result is never a mix such as (1, 7, 3).
  EXPECT_EQ(p.Vec3("wrongVec", Vector3(7)), Vector3(7));
  EXPECT_EQ(p.Vec3("short", Vector3(7)), Vector3(7));
  // The length must match exactly, so a three-element array is not cut down to a Vec2.
  EXPECT_EQ(p.Vec2("v3", Vector2(7)), Vector2(7));
  // Lists behave differently from vectors: the mistyped element is dropped and the rest are kept.
  EXPECT_EQ(p.Strings("names"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(p.Has("obj"));
  EXPECT_FALSE(p.Has("nope"));
  EXPECT_EQ(p.Object("obj").Int("k"), 4);
  // A missing object gives an empty view, so nested reads can be chained without a check.
  EXPECT_FALSE(p.Object("nope").Has("k"));
  const auto list = p.Objects("list");
  ASSERT_EQ(list.size(), 2u);
  // The bare 5 is dropped, so index 1 is the third element of the array.
  EXPECT_EQ(list[1].Int("k"), 2);
  EXPECT_EQ(p.Raw("nope"), nullptr);
}

TEST(PrefabProps, EmptyViewAnswersEveryGetterWithItsFallback) {
  const PrefabProps p;
  EXPECT_FALSE(p.Has("a"));
  EXPECT_EQ(p.Int("a", 5), 5);
  EXPECT_EQ(p.String("a", "d"), "d");
  EXPECT_TRUE(p.Objects("a").empty());
  EXPECT_EQ(p.ColorValue("a", Color(0, 1, 0, 1)), Color(0, 1, 0, 1));
}

TEST(PrefabProps, ColoursFromHexAndArrays) {
  const JsonValue json = Parse(R"({
    "hex": "#FF8000", "hexa": "#00FF0080", "arr": [0.5, 0.25, 1], "arra": [1, 1, 1, 0.5],
    "bad": "#GG0000", "short": "#FFF", "noHash": "FF8000", "arr2": [1, 1]
  })");
  const PrefabProps p(&json);
  // No channel here matches a value in the data, so a fallback cannot be mistaken for a parsed
  // colour.
  const Color fb(0.1f, 0.2f, 0.3f, 0.4f);
  const Color hex = p.ColorValue("hex", fb);
  EXPECT_FLOAT_EQ(hex.r, 1.f);
  // Hex 80 is 128, and 128/255 is about 0.502, not 0.5.
  EXPECT_NEAR(hex.g, 128.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(hex.b, 0.f);
  EXPECT_FLOAT_EQ(hex.a, 1.f);
  EXPECT_NEAR(p.ColorValue("hexa", fb).a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(p.ColorValue("arr", fb), Color(0.5f, 0.25f, 1.f, 1.f));
  EXPECT_EQ(p.ColorValue("arra", fb), Color(1, 1, 1, 0.5f));
  for (const char* key : {"bad", "short", "noHash", "arr2", "missing"})
    EXPECT_EQ(p.ColorValue(key, fb), fb) << key;
}

}  // namespace
}  // namespace af
