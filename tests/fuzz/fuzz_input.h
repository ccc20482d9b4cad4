// Generated inputs for the fuzz suites: seeds mutated by a seeded generator, so every CI run
// feeds the same bounded set and a failure names the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : s_(seed ? seed : 1) {}
  std::uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
  bool chance(int inHundred) { return below(100) < static_cast<std::size_t>(inHundred); }

  // A few edits of `in`: bit flips, random bytes, cuts, repeats, and words from `dictionary`.
  std::string mutate(std::string in, const std::vector<std::string>& dictionary) {
    const std::size_t edits = 1 + below(6);
    for (std::size_t e = 0; e < edits; ++e) {
      const std::size_t at = below(in.size() + 1);
      switch (below(7)) {
        case 0:
          if (!in.empty()) in[below(in.size())] ^= static_cast<char>(1u << below(8));
          break;
        case 1: in.insert(at, 1, static_cast<char>(next())); break;
        case 2:
          if (!in.empty()) in.erase(below(in.size()), 1 + below(8));
          break;
        case 3:
          if (!dictionary.empty()) in.insert(at, dictionary[below(dictionary.size())]);
          break;
        case 4: in.insert(at, std::string(1 + below(4000), static_cast<char>(next()))); break;
        case 5: in.insert(at, 1, below(2) ? '\n' : ' '); break;
        default:
          if (!in.empty()) in.resize(below(in.size()));
          break;
      }
    }
    return in;
  }

 private:
  std::uint64_t s_;
};

// What any message quoting outside input must be: one line, no control bytes, short (80
// quoted characters, each at most four bytes when escaped, and the words around them).
inline bool printableLine(const std::string& s, std::size_t maxBytes) {
  if (s.size() > maxBytes) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace fuzz
