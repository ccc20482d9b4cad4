// Values, types, defaults and deletes surviving a close and reopen of the store file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "store_fixture.h"

namespace engine::testing {
namespace {

// Writes preferences through PrefsStore, drops the store, opens the same file again and compares
// what comes back by type as well as by value. Small helpers build a tagged value, route it to the
// setter for its tag and compare two of them. The writing store usually sits in an inner block, so
// it is destroyed before the second open and the later reads have to be served from disk. One test
// also looks past the store with a raw connection, to see which column type was really saved.
PrefValue intValue(std::int32_t v) { return {PrefType::Int, v, 0, {}}; }
PrefValue floatValue(float v) { return {PrefType::Float, 0, v, {}}; }
PrefValue textValue(std::string v) { return {PrefType::Text, 0, 0, std::move(v)}; }

// The tag alone picks the setter, so the members belonging to the other two types are never passed
// on.
void put(PrefsStore& s, const std::string& key, const PrefValue& v) {
  switch (v.type) {
    case PrefType::Int: s.SetInt(key, v.i); break;
    case PrefType::Float: s.SetFloat(key, v.f); break;
    case PrefType::Text: s.SetString(key, v.s); break;
  }
}

// Same type and same value, floats compared by bits so NaN and -0 count.
::testing::AssertionResult same(const PrefValue& want, const PrefValue& got) {
  // This has to come first: the switch below reads only the member for the wanted type, and that
  // member is zero in a value built as another type, so a wanted int 0 would match a float 1.5.
  if (want.type != got.type) return ::testing::AssertionFailure() << "type changed";
  bool eq = true;
  switch (want.type) {
    case PrefType::Int: eq = want.i == got.i; break;
    case PrefType::Float: eq = std::memcmp(&want.f, &got.f, sizeof(float)) == 0; break;
    case PrefType::Text: eq = want.s == got.s; break;
  }
  if (eq) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value changed: int " << got.i << " float " << got.f
                                       << " text \"" << got.s << "\"";
}

struct Stored {
  std::string key;
  PrefValue value;
  const char* sqlType;  // what the file itself must say
};

// Edge values for each type. SQLite stores a NaN as NULL, hence the "null" row. The "nul" case
// passes a length of 3 because a string built from the bare literal would stop after the "a". The
// digit texts catch a column that converts text to numbers, and the last two rows try a key full
// of SQL punctuation and an empty key.
std::vector<Stored> storedCases() {
  return {
      {"Coins", intValue(500), "integer"},
      {"rp", intValue(-10), "integer"},
      {"min", intValue(std::numeric_limits<std::int32_t>::min()), "integer"},
      {"max", intValue(std::numeric_limits<std::int32_t>::max()), "integer"},
      {"SliderValue", floatValue(1.0f), "real"},
      {"tenth", floatValue(0.1f), "real"},
      {"tiny", floatValue(std::numeric_limits<float>::denorm_min()), "real"},
      {"negzero", floatValue(-0.0f), "real"},
      {"inf", floatValue(std::numeric_limits<float>::infinity()), "real"},
      {"nan", floatValue(std::numeric_limits<float>::quiet_NaN()), "null"},
      {"code", textValue("007"), "text"},
      {"number", textValue("12"), "text"},
      {"empty", textValue(""), "text"},
      {"sounds_settings_key", textValue("True"), "text"},
      {"unicode", textValue("caf\xc3\xa9 \xe2\x82\xac"), "text"},
      {"nul", textValue(std::string("a\0b", 3)), "text"},
      {"it's\"; DROP TABLE kv;--", textValue("quoted key"), "text"},
      {"", textValue("empty key"), "text"},
  };
}

class PersistenceTest : public StoreTest {};

TEST_F(PersistenceTest, EveryValueComesBackWithItsType) {
  const auto cases = storedCases();
  {
    auto s = openClean();
    for (const auto& c : cases) put(*s, c.key, c.value);
    ASSERT_TRUE(s->commit());
  }
  auto s = openClean();
  const auto entries = s->entries();
  // Equal counts rule out extra rows; the search below then proves that each case is present.
  ASSERT_EQ(entries.size(), cases.size());
  // Strictly increasing keys show that the listing is sorted and holds no duplicates. The loop
  // starts at 1 because it looks back one entry.
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].first, entries[i].first);
  for (const auto& c : cases) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == c.key; });
    // Must be an ASSERT, since the next line dereferences the iterator.
    ASSERT_NE(it, entries.end()) << c.key;
    EXPECT_TRUE(same(c.value, it->second)) << c.key;
  }
  EXPECT_EQ(s->GetString("code"), "007");
  EXPECT_EQ(s->GetInt("code", -1), -1) << "a text of digits must not turn into a number";
  EXPECT_EQ(s->GetFloat("SliderValue"), 1.0f);
  EXPECT_EQ(s->GetInt("SliderValue", -1), -1) << "1.0 must stay a float";
  // Kept as stored, but a setting that is not a finite number is never handed on.
  EXPECT_EQ(s->GetFloat("nan", 3.0f), 3.0f);
  EXPECT_EQ(s->GetFloat("inf", 3.0f), 3.0f);
  // Both keys were found in entries() above, yet HasKey reports them absent, in step with the
  // getters that fall back to the default.
  EXPECT_FALSE(s->HasKey("nan"));
  EXPECT_FALSE(s->HasKey("inf"));

  // Closes the store first, so the raw connection sees what closing left in the file.
  s.reset();
  RawDb raw(file_);
  // typeof gives the storage class of the row itself, so 1.0f saved as an integer would fail here
  // even if the store converted it back on reading.
  for (const auto& c : cases)
    EXPECT_EQ(raw.query("SELECT typeof(value) FROM kv WHERE key = ?1", c.key), c.sqlType) << c.key;
}

TEST_F(PersistenceTest, ComposedKeysStayDistinct) {
  {
    auto s = openClean();
    // "pictureunlock1" is a prefix of "pictureunlock10" to "pictureunlock19". The values differ
    // too, 101 for 1 and 110 for 10, so a mix-up shows.
    for (int i = 0; i <= 20; ++i) s->SetInt("pictureunlock" + std::to_string(i), 100 + i);
    s->SetInt("VendingMachine1", 17);
    s->SetInt("VendingMachineUnlock1", 1);
    ASSERT_TRUE(s->commit());
  }
  auto s = openClean();
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(s->GetInt("pictureunlock" + std::to_string(i)), 100 + i) << i;
  // Only numbered keys were written, so a lookup by prefix would be caught here.
  EXPECT_FALSE(s->HasKey("pictureunlock"));
  EXPECT_EQ(s->GetInt("VendingMachine1"), 17);
  EXPECT_EQ(s->GetInt("VendingMachineUnlock1"), 1);
}

TEST_F(PersistenceTest, MissingKeysReadAsDefaults) {
  auto s = openClean();
  s->SetInt("Coins", 5);
  EXPECT_FALSE(s->HasKey("coins")) << "keys are case-sensitive";
  // None of the keys read from here on was written. Without a second argument the getters give 0,
  // 0.0 and an empty string.
  EXPECT_EQ(s->GetInt("level"), 0);
  EXPECT_EQ(s->GetInt("level", 7), 7);
  EXPECT_EQ(s->GetFloat("SliderValue"), 0.0f);
  EXPECT_EQ(s->GetFloat("SliderValue", 2.0f), 2.0f);
  EXPECT_EQ(s->GetString("NextSceneName"), "");
  EXPECT_EQ(s->GetString("sounds_settings_key", "True"), "True");
}

// Every pair of (first type, second type): the second write wins in memory and on disk,
// and reading as any other type gives the caller's default.
class ReplaceTest : public StoreTest,
                    public ::testing::WithParamInterface<std::pair<PrefType, PrefType>> {};

// Two different values of each type, so a same-type replacement is a real change.
PrefValue sample(PrefType t, int n) {
  switch (t) {
    // With n going from 0 to 1, an int goes from 7 to 8, a float from 2.5 to 3.5 and a text from
    // "seven0" to "seven1".
    case PrefType::Int: return intValue(7 + n);
    case PrefType::Float: return floatValue(2.5f + n);
    case PrefType::Text: return textValue("seven" + std::to_string(n));
  }
  return {};
}

// Asks all three getters for "k"; only the one for the stored type may give the value. The
// defaults -1, -1.0 and "def" match no sample, so a converted value cannot pass for a default.
void expectOnly(const PrefsStore& s, const PrefValue& v) {
  EXPECT_EQ(s.GetInt("k", -1), v.type == PrefType::Int ? v.i : -1);
  EXPECT_EQ(s.GetFloat("k", -1.0f), v.type == PrefType::Float ? v.f : -1.0f);
  EXPECT_EQ(s.GetString("k", "def"), v.type == PrefType::Text ? v.s : "def");
  EXPECT_TRUE(s.HasKey("k"));
  ASSERT_EQ(s.entries().size(), 1u);
  EXPECT_TRUE(same(v, s.entries()[0].second));
}

TEST_P(ReplaceTest, LastWriteWinsWhateverItsType) {
  const auto [first, second] = GetParam();
  const PrefValue last = sample(second, 1);
  {
    auto s = openClean();
    put(*s, "k", sample(first, 0));
    ASSERT_TRUE(s->commit());  // the first value is on disk, so the replacement must overwrite it
    put(*s, "k", last);
    // Checked while the first value is still the committed one, so the pending write has to hide
    // it.
    expectOnly(*s, last);
    ASSERT_TRUE(s->commit());
  }
  auto s = openClean();
  expectOnly(*s, last);
}

// Three types in both positions make nine pairs. A new PrefType needs its pairs here and its own
// case in put, same and sample.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, ReplaceTest,
    ::testing::Values(std::pair{PrefType::Int, PrefType::Int}, std::pair{PrefType::Int, PrefType::Float},
                      std::pair{PrefType::Int, PrefType::Text}, std::pair{PrefType::Float, PrefType::Int},
                      std::pair{PrefType::Float, PrefType::Float}, std::pair{PrefType::Float, PrefType::Text},
                      std::pair{PrefType::Text, PrefType::Int}, std::pair{PrefType::Text, PrefType::Float},
                      std::pair{PrefType::Text, PrefType::Text}));

TEST_F(PersistenceTest, DeletesArePersisted) {
  {
    auto s = openClean();
    s->SetInt("LastReward", 3);
    s->SetString("LastRewardTime", "2024-01-01T00:00:00.0000000+00:00");
    s->SetInt("DebugTime", 0);
    s->SetInt("DailyReward", 4);
    ASSERT_TRUE(s->commit());

    s->DeleteKey("LastReward");
    s->DeleteKey("LastRewardTime");
    s->SetString("LastRewardTime", "again");  // deleted and written in the same frame
    s->SetInt("brandnew", 1);
    s->DeleteKey("brandnew");  // written and deleted before any commit
    // Its value was 0, which is also what GetInt gives for a missing key, so only HasKey can show
    // that it is gone.
    s->DeleteKey("DebugTime");
    EXPECT_FALSE(s->HasKey("LastReward"));
    EXPECT_EQ(s->GetInt("LastReward", -1), -1);
    ASSERT_TRUE(s->commit());
    EXPECT_FALSE(s->HasKey("DebugTime"));
  }
  auto s = openClean();
  EXPECT_FALSE(s->HasKey("LastReward"));
  EXPECT_FALSE(s->HasKey("DebugTime"));
  EXPECT_FALSE(s->HasKey("brandnew"));
  EXPECT_EQ(s->GetString("LastRewardTime"), "again");
  EXPECT_EQ(s->GetInt("DailyReward"), 4);
  // Four keys were committed, three of them deleted and one of those written again, which leaves
  // LastRewardTime and DailyReward.
  EXPECT_EQ(s->entries().size(), 2u);
}

TEST_F(PersistenceTest, OpenCreatesMissingFolders) {
  // SetUp creates only dir_, so both "a" and "b" are missing when the store is opened.
  const auto nested = dir_ / "a" / "b" / "progress.db";
  {
    auto r = PrefsStore::open(nested);
    ASSERT_TRUE(r.store) << r.message;
    EXPECT_EQ(r.store->path(), nested);
    r.store->SetInt("Coins", 1);
  }  // closing commits what is pending
  auto r = PrefsStore::open(nested);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_EQ(r.store->GetInt("Coins"), 1);
}

}  // namespace
}  // namespace engine::testing
