// A cache file: magic (8 bytes), payload size (8), payload, checksum of all before it (8).
#include "engine/core/cache_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr std::size_t kMagicBytes = 8;
}  // namespace

std::uint64_t stableHash(const void* data, std::size_t size, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

std::uint64_t checksumOf(const void* data, std::size_t size) {
  // Eight bytes a step (a sound's file is megabytes); each step is invertible, so a change
  // of any one word always changes the sum.
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  return stableHash(p + i, size - i, h);
}

std::string hexOf(std::uint64_t v) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(v));
  return hex;
}

std::optional<std::string> readCacheFile(const std::filesystem::path& file, std::string_view magic,
                                         std::string_view what) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto damaged = [&](const char* why) {
    Log::Warning(std::string(what) + " cache file " + file.string() + " is " + why + "; it is made again.");
    return std::nullopt;
  };
  // Read whole in one call: a sound's file is megabytes, and a character at a time was
  // most of a start's cost.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (length < 0) return damaged("unreadable");
  std::string bytes(static_cast<std::size_t>(length), '\0');
  in.seekg(0);
  in.read(bytes.data(), length);
  if (in.gcount() != length) return damaged("unreadable");
  constexpr std::size_t kFrame = kMagicBytes + 2 * sizeof(std::uint64_t);
  if (bytes.size() < kFrame) return damaged("too short");
  if (magic.size() != kMagicBytes || bytes.compare(0, kMagicBytes, magic) != 0)
    return damaged("not a cache file of this kind");
  std::uint64_t size = 0, sum = 0;
  std::memcpy(&size, bytes.data() + kMagicBytes, sizeof size);
  if (size != bytes.size() - kFrame) return damaged("cut short or too long");
  const std::size_t body = kMagicBytes + sizeof size + size;
  std::memcpy(&sum, bytes.data() + body, sizeof sum);
  if (sum != checksumOf(bytes.data(), body)) return damaged("damaged");
  bytes.resize(body);
  bytes.erase(0, kMagicBytes + sizeof size);
  return bytes;
}

bool writeCacheFile(const std::filesystem::path& file, std::string_view magic, std::string_view payload,
                    std::string_view what) {
  auto fail = [&](const std::string& why) {
    Log::Warning(std::string(what) + " cache file " + file.string() + " could not be written (" + why +
                 "); it is made again at the next start.");
    return false;
  };
  if (magic.size() != kMagicBytes) return fail("a cache file needs an eight-byte magic word");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fail(ec.message());
  std::string bytes(magic);
  const std::uint64_t size = payload.size();
  bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
  bytes.append(payload);
  const std::uint64_t sum = checksumOf(bytes.data(), bytes.size());
  bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  // Two games writing the same file at once each write whole bytes under their own name.
  std::filesystem::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("the disk refused it");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail(ec.message());
  }
  return true;
}

}  // namespace engine
