// Synthesised clips kept on disk, one file per recipe: a clip made once is read back on the
// next start instead of being made again. A file is named by a hash of the clip's name, its
// sample rate and the recipe code's own hash, so a changed recipe never reads an old file.
// A damaged or short file is ignored (with a warning line) and written anew; files are
// written to a temporary name and renamed into place, so a reader never sees half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::audio {

// The recipe code's hash, fixed at build time.
std::string_view recipeCodeHash();

// The file a clip's samples are kept in, inside `folder`.
std::filesystem::path clipCacheFile(const std::filesystem::path& folder, std::string_view name, int sampleRate,
                                    std::string_view codeHash = recipeCodeHash());

// The samples in `file`, or nothing when it is absent, damaged or for another clip.
std::optional<std::vector<float>> readClipCache(const std::filesystem::path& file, int sampleRate);
// Writes atomically; false (with a warning line) when the folder or file cannot be written.
bool writeClipCache(const std::filesystem::path& file, int sampleRate, const std::vector<float>& samples);

}  // namespace engine::audio
