// One value as the file holds it, its checksum, and what a read makes of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/pref_value.h"

namespace engine {

// The file's own kinds of value, as SQLite reports them (a NaN float is stored as Null).
enum class CellKind : std::uint8_t { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

struct StoredCell {
  CellKind kind = CellKind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view bytes;  // Text and Blob
};

// The cell a value is written as.
StoredCell cellOf(const PrefValue& value);

// A checksum over the key and the cell, kept beside every row: any change of a byte of
// either (and of the kind) gives another sum, so a flipped bit or a cut row is found.
std::uint64_t cellSum(std::string_view key, const StoredCell& cell);

struct DecodedCell {
  PrefValue value;
  // Empty when the cell is one of this store's values; else what it holds, for a message
  // naming it ("a blob", "9223372036854775807, past 32 bits").
  std::string unreadable;
};
DecodedCell decodeCell(const StoredCell& cell);

// Floats that are not finite read as absent: a NaN or infinite setting is never handed on.
inline bool readsAsAbsent(const PrefValue& v) {
  return v.type == PrefType::Float && !std::isfinite(v.f);
}

}  // namespace engine
