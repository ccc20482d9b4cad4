// The first bytes of a store file, read without SQLite: whose file it is, and whether it
// is whole, decided before anything may write to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FileHeader {
  enum class State {
    Missing,       // no file: a new store
    Empty,         // zero bytes (a crash right after creation): a new store
    NotADatabase,  // bytes, but not an SQLite file
    Truncated,     // an SQLite file missing bytes at its end
    Readable,
  };
  State state = State::Missing;
  std::uint32_t applicationId = 0;
  std::uint32_t userVersion = 0;
  std::string detail;  // for the states that are damage
};

// `logPresent`: a -wal or -journal with content lies beside the file; pages may then still
// live there, so only a size that is not a whole number of pages counts as truncation.
FileHeader readFileHeader(const std::filesystem::path& file, bool logPresent);

}  // namespace engine
