// Files that keep work done once (a made sound, a built navigation mesh) for the next start.
// A file holds a magic word, the payload and a checksum; one that is absent reads as
// nothing, one that is damaged or short (or of an older kind: a change of the checksum or the
// payload takes a new magic word) reads as nothing with a warning line, so the work is done
// again and the file written anew. Writes go to a temporary name and are renamed into
// place, so a reader never sees half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// FNV-1a: a stable 64-bit hash of bytes, for naming cache files by what they were made from.
std::uint64_t stableHash(const void* data, std::size_t size, std::uint64_t seed = 0xcbf29ce484222325ull);
std::string hexOf(std::uint64_t v);
// The checksum a cache file ends with.
std::uint64_t checksumOf(const void* data, std::size_t size);

// `magic` is eight bytes naming the kind of file; `what` names it in warning lines.
std::optional<std::string> readCacheFile(const std::filesystem::path& file, std::string_view magic,
                                         std::string_view what);
// False (with a warning line) when the folder or the file cannot be written.
bool writeCacheFile(const std::filesystem::path& file, std::string_view magic, std::string_view payload,
                    std::string_view what);

}  // namespace engine
