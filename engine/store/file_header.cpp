// Reading the 100-byte SQLite header.
#include "engine/store/file_header.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

FileHeader readFileHeader(const std::filesystem::path& file, bool logPresent) {
  FileHeader h;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return h;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    // Not a plain file, or unreadable: SQLite's open says which, without harm.
    h.state = FileHeader::State::Readable;
    return h;
  }
  if (size == 0) {
    h.state = FileHeader::State::Empty;
    return h;
  }
  unsigned char b[100] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(b), sizeof b);
  if (!in && in.gcount() == 0 && size > 0) {
    h.state = FileHeader::State::Readable;  // permissions: left to SQLite to report
    return h;
  }
  if (size < sizeof b || std::memcmp(b, "SQLite format 3", 16) != 0) {
    h.state = FileHeader::State::NotADatabase;
    h.detail = "not a database file";
    return h;
  }
  const std::uint32_t rawPage = (std::uint32_t(b[16]) << 8) | b[17];
  const std::uint32_t page = rawPage == 1 ? 65536 : rawPage;
  if (page < 512 || (page & (page - 1)) != 0) {
    h.state = FileHeader::State::NotADatabase;
    h.detail = "its header names no valid page size";
    return h;
  }
  if (size % page != 0) {
    h.state = FileHeader::State::Truncated;
    h.detail = "truncated: " + std::to_string(size) + " bytes is not a whole number of " +
               std::to_string(page) + "-byte pages";
    return h;
  }
  // The page count in the header is trusted only when the header says it is current.
  const std::uint32_t pages = be32(b + 28);
  if (!logPresent && be32(b + 92) == be32(b + 24) && pages > 0 && size < std::uintmax_t(pages) * page) {
    h.state = FileHeader::State::Truncated;
    h.detail = "truncated: " + std::to_string(size / page) + " of its " + std::to_string(pages) +
               " pages are there";
    return h;
  }
  h.state = FileHeader::State::Readable;
  h.userVersion = be32(b + 60);
  h.applicationId = be32(b + 68);
  return h;
}

}  // namespace engine
