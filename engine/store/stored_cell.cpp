// Cells, sums and decoding of stored values.
#include "engine/store/stored_cell.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// FNV-1a over every byte (each step is a bijection of the state, so changing any one byte
// changes the result), then a final mix so that near inputs give far sums.
struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void byte(std::uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void bytes(std::string_view s) {
    u64(s.size());
    for (char c : s) byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t done() const {
    std::uint64_t z = h;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};

}  // namespace

StoredCell cellOf(const PrefValue& value) {
  StoredCell c;
  switch (value.type) {
    case PrefType::Int:
      c.kind = CellKind::Integer;
      c.integer = value.i;
      break;
    case PrefType::Float:
      // SQLite keeps no NaN: binding one stores NULL.
      if (std::isnan(value.f)) {
        c.kind = CellKind::Null;
      } else {
        c.kind = CellKind::Real;
        c.real = static_cast<double>(value.f);
      }
      break;
    case PrefType::Text:
      c.kind = CellKind::Text;
      c.bytes = value.s;
      break;
  }
  return c;
}

std::uint64_t cellSum(std::string_view key, const StoredCell& cell) {
  Fnv f;
  f.bytes(key);
  f.byte(static_cast<std::uint8_t>(cell.kind));
  switch (cell.kind) {
    case CellKind::Integer: f.u64(static_cast<std::uint64_t>(cell.integer)); break;
    case CellKind::Real: {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &cell.real, sizeof bits);
      f.u64(bits);
      break;
    }
    case CellKind::Text:
    case CellKind::Blob: f.bytes(cell.bytes); break;
    case CellKind::Null: break;
  }
  return f.done();
}

DecodedCell decodeCell(const StoredCell& cell) {
  DecodedCell d;
  switch (cell.kind) {
    case CellKind::Integer:
      if (cell.integer < std::numeric_limits<std::int32_t>::min() ||
          cell.integer > std::numeric_limits<std::int32_t>::max()) {
        d.unreadable = std::to_string(cell.integer) + ", past 32 bits";
        break;
      }
      d.value.type = PrefType::Int;
      d.value.i = static_cast<std::int32_t>(cell.integer);
      break;
    case CellKind::Real:
      // Past the float range it would read as infinity, which reads as absent anyway.
      if (std::isfinite(cell.real) && std::fabs(cell.real) > std::numeric_limits<float>::max()) {
        char b[32];
        std::snprintf(b, sizeof b, "%g", cell.real);
        d.unreadable = std::string(b) + ", past the float range";
        break;
      }
      d.value.type = PrefType::Float;
      d.value.f = static_cast<float>(cell.real);
      break;
    case CellKind::Text:
      d.value.type = PrefType::Text;
      d.value.s.assign(cell.bytes);
      break;
    case CellKind::Null:
      d.value.type = PrefType::Float;
      d.value.f = std::numeric_limits<float>::quiet_NaN();
      break;
    case CellKind::Blob: d.unreadable = "a blob of " + std::to_string(cell.bytes.size()) + " bytes"; break;
  }
  return d;
}

}  // namespace engine
