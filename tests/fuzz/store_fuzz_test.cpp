// Stored values on generated input. Cells of every kind decode to a value the game can use or
// to a named refusal; and store files spoiled at random (flipped bits, cut ends, overwritten
// runs) either open with exactly the values that were saved, found damaged and restored from
// their copy, or are refused untouched: never a silently changed value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/store/backups.h"
#include "engine/store/prefs_store.h"
#include "engine/store/stored_cell.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;
using engine::CellKind;
using engine::StoredCell;

constexpr int kCells = 20000;
// The loop index is printed with each failure below, so one of the 600 inputs can be told from the
// others.
constexpr int kSpoiledFiles = 600;

TEST(StoreFuzz, EveryCellDecodesToAUsableValueOrANamedRefusal) {
  fuzz::Mutator m(0xce11);
  for (int i = 0; i < kCells; ++i) {
    StoredCell c;
    // Kinds 1 to 5 are drawn, so the value 0 is not tried as a kind.
    c.kind = static_cast<CellKind>(1 + m.below(5));
    const std::uint64_t bits = m.next();
    // One branch keeps all 64 bits, mostly far outside 32-bit range; the other cuts to 32 bits and
    // widens again with the sign, so low bits 0xFFFFFFFF become -1. Without the second branch
    // hardly any cell would hold a small integer.
    c.integer = m.chance(50) ? static_cast<std::int64_t>(bits) : static_cast<std::int32_t>(bits);
    // Copying the raw bits, instead of converting the number, also produces NaN, infinities and
    // denormals.
    std::memcpy(&c.real, &bits, sizeof c.real);
    if (m.chance(30)) c.real = static_cast<double>(static_cast<float>(c.real));
    const std::string bytes = m.mutate("value", {"\xff", "\0", "True"});
    c.bytes = bytes;
    const engine::DecodedCell d = engine::decodeCell(c);
    if (!d.unreadable.empty()) {
      ASSERT_TRUE(fuzz::printableLine(d.unreadable, 120)) << d.unreadable;
      continue;
    }
    switch (d.value.type) {
      // The comparison is with the full 64-bit integer, so silent narrowing fails here: a stored
      // 4294967301 must be refused, not decoded as 5.
      case engine::PrefType::Int: ASSERT_EQ(d.value.i, c.integer) << "cell " << i; break;
      case engine::PrefType::Float:
        // The test looks at the input, not at the decoded float. A finite double beyond float
        // range, such as 1e300, may not come back as a Float; NaN, infinity and a null cell may.
        ASSERT_TRUE(c.kind == CellKind::Null || std::isnan(c.real) ||
                    std::fabs(c.real) <= std::numeric_limits<float>::max() || std::isinf(c.real))
            << "cell " << i;
        break;
      case engine::PrefType::Text: ASSERT_EQ(d.value.s, bytes) << "cell " << i; break;
    }
    // One bit of the key or of the value changed gives another sum.
    std::string key = std::string("k").append(std::to_string(i));
    const std::uint64_t sum = engine::cellSum(key, c);
    // The mask has exactly one bit set, so the XOR is sure to change the key while its length
    // stays the same.
    key[m.below(key.size())] ^= static_cast<char>(1u << m.below(8));
    ASSERT_NE(engine::cellSum(key, c), sum) << "cell " << i;
  }
}

// Reads byte by byte without skipping white space; a file that cannot be opened gives an empty
// string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// a store opens the path.
void writeBytes(const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary | std::ios::trunc) << b; }

TEST(StoreFuzz, SpoiledFilesNeverChangeAValueSilently) {
  const fs::path dir = fs::temp_directory_path() / ("gs-store-fuzz-" + std::to_string(getpid()));
  // A failed ASSERT leaves the test before the cleanup at its end, so a folder with this process
  // number may still exist.
  fs::remove_all(dir);
  fs::create_directories(dir / "make");
  // The progress of a player some way in, saved and closed the way a run ends.
  std::map<std::string, std::string> saved;
  {
    auto r = engine::PrefsStore::open(dir / "make" / "progress.db");
    ASSERT_TRUE(r.store) << r.message;
    for (int i = 0; i < 60; ++i) {
      const std::string key = "pictureunlock" + std::to_string(i);
      r.store->SetInt(key, i * 37);
      // The letter in front records the type: key 3 is expected as i111, which a Text holding 111
      // (t111) would not match.
      saved[key] = "i" + std::to_string(i * 37);
    }
    r.store->SetInt("Coins", 1234);
    saved["Coins"] = "i1234";
    r.store->SetFloat("SliderValue", 2.5f);
    saved["SliderValue"] = "f2.5";
    r.store->SetString("SavedColor", "FF8800");
    saved["SavedColor"] = "tFF8800";
    r.store->Save();
  }
  // Read after the block above has destroyed the store. The check that no -wal file is left shows
  // that these bytes are the whole store.
  const std::string good = readBytes(dir / "make" / "progress.db");
  ASSERT_FALSE(fs::exists(dir / "make" / "progress.db-wal")) << "a closed store keeps everything in its file";
  // Writes entries in the same notation as the expected map. Whole maps are compared later, so a
  // lost or an extra key fails as well as a changed value.
  auto valuesOf = [](const engine::PrefsStore& s) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : s.entries()) {
      switch (v.type) {
        case engine::PrefType::Int: out[k] = "i" + std::to_string(v.i); break;
        case engine::PrefType::Float: {
          char b[32];
          std::snprintf(b, sizeof b, "f%g", static_cast<double>(v.f));
          out[k] = b;
          break;
        }
        case engine::PrefType::Text: out[k] = "t" + v.s; break;
      }
    }
    return out;
  };

  fuzz::Mutator m(0xf11e);
  int opened = 0, restored = 0, refused = 0;
  engine::Log::setQuiet(true);
  for (int i = 0; i < kSpoiledFiles; ++i) {
    const fs::path run = dir / ("run" + std::to_string(i % 4));
    // Four folders are used in turn, so each is emptied first; otherwise files left by an earlier
    // input could affect this one.
    fs::remove_all(run);
    fs::create_directories(run);
    const fs::path file = run / "progress.db";
    std::string bytes = good;
    switch (m.below(4)) {
      case 0:
        // Flips one to three bits. Two flips can hit the same bit and cancel, so an unchanged file
        // is a possible input.
        for (std::size_t k = 1 + m.below(3); k > 0; --k) bytes[m.below(bytes.size())] ^= static_cast<char>(1u << m.below(8));
        break;
      // Cuts at least one byte and leaves at least one: with 8192 bytes the new size lies between
      // 1 and 8191.
      case 1: bytes.resize(bytes.size() - 1 - m.below(bytes.size() - 1)); break;
      case 2: {
        // The run is clipped to the end of the file, so the overwrite keeps the size: starting 10
        // bytes before the end, at most 10 are written.
        const std::size_t at = m.below(bytes.size()), n = std::min<std::size_t>(1 + m.below(600), bytes.size() - at);
        for (std::size_t k = 0; k < n; ++k) bytes[at + k] = static_cast<char>(m.next());
        break;
      }
      default: bytes = m.mutate(bytes, {"SQLite format 3", std::string(4096, '\0')}); break;
    }
    writeBytes(file, bytes);
    // The first copy is left intact, so a restore has to give back exactly the saved values.
    writeBytes(engine::backupName(file, 1), good);
    auto r = engine::PrefsStore::open(file);
    if (!r.store) {
      ++refused;
      ASSERT_EQ(readBytes(file), bytes) << "input " << i << ": refused but written: " << r.message;
      ASSERT_TRUE(fuzz::printableLine(r.message, 1000)) << "input " << i;
      continue;
    }
    // The word in the message only decides which counter goes up; both outcomes must pass the same
    // comparison below.
    const bool damaged = r.message.find("damaged") != std::string::npos;
    damaged ? ++restored : ++opened;
    ASSERT_EQ(valuesOf(*r.store), saved) << "input " << i << " changed the values without a word: " << r.message;
  }
  engine::Log::setQuiet(false);
  fs::remove_all(dir);
  std::printf("%d spoiled files: %d opened unchanged, %d found damaged and restored, %d refused untouched\n",
              kSpoiledFiles, opened, restored, refused);
}

}  // namespace
