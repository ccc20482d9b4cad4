// The state dump: JSON that a strict reader takes back unchanged (escapes, UTF-8, numbers),
// and the document's shape: scene, typed saved keys, the two HUD lines, the action buttons
// and the objects in play by tag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/dump.h"
#include "engine/core/engine.h"
#include "tests/app/json_reader.h"

namespace {

using jsontest::Json;
using jsontest::Reader;

// Checks the JSON the app writes in two ways: by comparing exact text where the form matters, and
// by parsing it with jsontest::Reader, so that a misplaced comma or escape fails even where no
// literal is compared. A table of Quoted rows drives the string escapes, and one test chains
// app::JsonWriter calls by hand. The StateDump fixture fills a small scene and an in-memory store,
// and its dump() helper writes and parses a fresh document on each call, so a test can change the
// scene between two dumps.
struct Quoted {
  const char* name;
  std::string text;
  std::string json;
  // False for the malformed rows: their bytes are replaced by U+FFFD, so the JSON still has to
  // parse but cannot give the input back.
  bool roundTrips;  // valid UTF-8 reads back as itself
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Quoted& q, std::ostream* os) { *os << q.name; }

class JsonStrings : public ::testing::TestWithParam<Quoted> {};

TEST_P(JsonStrings, AreEscapedSoAStrictReaderTakesThem) {
  const Quoted& c = GetParam();
  const std::string quoted = app::jsonQuoted(c.text);
  EXPECT_EQ(quoted, c.json);
  Json back;
  ASSERT_TRUE(Reader::parse(quoted, back)) << quoted;
  if (c.roundTrips) {
    EXPECT_EQ(back.s, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(Quoted{"Plain", "Turn On GasStation Pole", "\"Turn On GasStation Pole\"", true},
                      Quoted{"ColourTags", "<color=yellow>TASK : </color>Buy", "\"<color=yellow>TASK : </color>Buy\"", true},
                      Quoted{"QuotesAndBackslashes", "say \"hi\" C:\\x", "\"say \\\"hi\\\" C:\\\\x\"", true},
                      Quoted{"LineBreaksAndTabs", "a\nb\r\tc", "\"a\\nb\\r\\tc\"", true},
                      Quoted{"OtherControls", std::string("\x01\x1f\b\f", 4) + std::string(1, '\0'),
                             "\"\\u0001\\u001f\\b\\f\\u0000\"", true},
                      Quoted{"Utf8PassesThrough", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"", true},
                      Quoted{"StrayByte", "a\xff", "\"a\\ufffd\"", false},
                      Quoted{"CutSequence", "\xe2\x82", "\"\\ufffd\\ufffd\"", false},
                      Quoted{"Overlong", "\xc0\xaf", "\"\\ufffd\\ufffd\"", false},
                      Quoted{"Surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\"", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriter, NestsAndPunctuatesAndKeepsNumbersExact) {
  app::JsonWriter w;
  w.beginObject();
  w.key("empty").beginObject().endObject();
  w.key("none").beginArray().endArray();
  w.key("list").beginArray().value(1).value("two").null().value(true).beginArray().value(false).endArray().endArray();
  w.key("tenth").value(0.1f);
  // This is -(2^53 + 1), which a double cannot hold. The reader keeps numbers as doubles, so the
  // check below looks for the digits in the text instead.
  w.key("big").value(std::int64_t{-9007199254740993});
  w.key("third").value(1.0 / 3.0);
  // JSON has no way to write NaN, so null is expected in its place.
  w.key("nan").value(std::numeric_limits<float>::quiet_NaN());
  w.endObject();
  Json doc;
  size_t where = 0;
  ASSERT_TRUE(Reader::parse(w.str(), doc, &where)) << "at " << where << " of\n" << w.str();
  ASSERT_EQ(doc.members.size(), 7u);
  EXPECT_TRUE(doc["empty"].members.empty());
  EXPECT_TRUE(doc["none"].items.empty());
  ASSERT_EQ(doc["list"].items.size(), 5u);
  EXPECT_EQ(doc["list"].items[1].s, "two");
  EXPECT_EQ(doc["list"].items[2].type, Json::Type::Null);
  EXPECT_EQ(doc["list"].items[4].items[0].type, Json::Type::Bool);
  // The comma is part of the match: 0.1f widened to double would print as 0.10000000149..., which
  // also begins with 0.1.
  EXPECT_NE(w.str().find("\"tenth\": 0.1,"), std::string::npos) << "a float is written as the float, not its double";
  EXPECT_NE(w.str().find("-9007199254740993"), std::string::npos);
  EXPECT_DOUBLE_EQ(doc["third"].n, 1.0 / 3.0);
  EXPECT_EQ(doc["nan"].type, Json::Type::Null);
}

class StateDump : public ::testing::Test {
 protected:
  StateDump() : store(engine::PrefsStore::inMemory()) {
    // CarA and CarB are the two cars in play. Template is switched off itself, and Item is on but
    // sits under the switched-off Shelf, so neither counts. Post is the one active object without
    // a tag; Shelf has none either but is off.
    rt.registerScene("Lot", [] {
      engine::GameObject::Create("CarA")->setTag("Car");
      engine::GameObject::Create("CarB")->setTag("Car");
      engine::GameObject* parked = engine::GameObject::Create("Template");
      parked->setTag("Car");
      parked->SetActive(false);
      engine::GameObject* shelf = engine::GameObject::Create("Shelf");
      shelf->SetActive(false);
      engine::GameObject* item = engine::GameObject::Create("Item");
      item->setTag("Car");
      item->transform().SetParent(&shelf->transform());
      engine::GameObject::Create("Post");
    });
    rt.loadSceneNow("Lot");
    // The keys are set out of alphabetical order, so the order test cannot pass on insertion order
    // alone.
    store->SetInt("Coins", 500);
    store->SetFloat("SliderValue", 0.75f);
    store->SetString("NextSceneName", "Main\"Menu");
    store->SetInt("AllTask", 1);
  }

  // Uses EXPECT because ASSERT cannot return from a function with a result; after a parse failure
  // the caller gets whatever was read so far.
  Json dump() {
    Json doc;
    const std::string text = app::stateDump(rt, *store);
    size_t where = 0;
    EXPECT_TRUE(Reader::parse(text, doc, &where)) << "at " << where << " of\n" << text;
    return doc;
  }

  engine::Runtime rt;
  std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(StateDump, HasTheDocumentedShape) {
  const Json doc = dump();
  ASSERT_EQ(doc.type, Json::Type::Object);
  std::vector<std::string> keys;
  // The reader keeps members in document order, so this comparison fixes the order of the keys as
  // well as their names.
  for (const auto& m : doc.members) keys.push_back(m.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "prefs", "taskText", "warningText", "saveProblem",
                                            "visibleActionButtons", "objectsByTag"}));
  EXPECT_EQ(doc["scene"].s, "Lot");
  EXPECT_EQ(doc["visibleActionButtons"].type, Json::Type::Array);
  EXPECT_TRUE(doc["visibleActionButtons"].items.empty()) << "no aim in this scene";
  EXPECT_EQ(doc["taskText"].type, Json::Type::Null) << "no station controller in this scene";
  EXPECT_EQ(doc["warningText"].type, Json::Type::Null);
  EXPECT_EQ(doc["saveProblem"].type, Json::Type::Null) << "progress reaches the disk";
}

TEST_F(StateDump, ListsEverySavedKeyWithItsTypeInKeyOrder) {
  // Must be a copy: operator[] returns a reference into the temporary document, which is gone at
  // the end of this line.
  const Json prefs = dump()["prefs"];
  ASSERT_EQ(prefs.members.size(), 4u);
  EXPECT_EQ(prefs.members[0].first, "AllTask");
  EXPECT_EQ(prefs.members[3].first, "SliderValue");
  EXPECT_EQ(prefs["Coins"]["type"].s, "int");
  EXPECT_EQ(prefs["Coins"]["value"].n, 500);
  EXPECT_EQ(prefs["SliderValue"]["type"].s, "float");
  // 0.75 is exact in binary, so comparing with plain equality holds for both float and double.
  EXPECT_EQ(prefs["SliderValue"]["value"].n, 0.75);
  EXPECT_EQ(prefs["NextSceneName"]["type"].s, "text");
  EXPECT_EQ(prefs["NextSceneName"]["value"].s, "Main\"Menu");
}

TEST_F(StateDump, CountsObjectsInPlayByTag) {
  const Json tags = dump()["objectsByTag"];
  EXPECT_EQ(tags["Car"].n, 2) << "switched-off objects and those under one are not in play";
  EXPECT_EQ(tags["Untagged"].n, 1);
  engine::Destroy(engine::GameObject::Find("CarA"));
  // One frame runs between the destroy and the next dump; CarB is then the car that is left.
  rt.step(1.0f / 60);
  EXPECT_EQ(dump()["objectsByTag"]["Car"].n, 1) << "destroyed ones are gone";
}

TEST(StateDumpFile, ReportsAFileItCannotWrite) {
  std::string error;
  EXPECT_FALSE(app::writeStateDump("/nonexistent-folder/dump.json", "{}\n", error));
  EXPECT_NE(error.find("/nonexistent-folder/dump.json"), std::string::npos);
}

}  // namespace
