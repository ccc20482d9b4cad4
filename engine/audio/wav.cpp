// WAV parsing walks the chunk list rather than assuming a 44-byte header: speech tools and
// editors put LIST or fact chunks before the data.
#include "engine/audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::audio {
namespace {

// Turns WAV bytes into mono float clips and clips into 16-bit mono files. readWav loads the whole
// file and passes it to parseWav, which finds the format and the samples, then calls decode for
// each channel of each frame and averages them. writeWav builds the complete file in memory with
// the put helpers before it opens the target. Numbers are assembled and split byte by byte, low
// byte first, so the host's byte order does not matter.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

WavResult fail(std::string why) { return {nullptr, std::move(why)}; }

// One sample of `bits` bits at p, as -1..1.
float decode(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::uint32_t u = le32(p);
    std::memcpy(&f, &u, 4);
    return f;
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(le16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = std::int32_t(p[0]) | std::int32_t(p[1]) << 8 | std::int32_t(p[2]) << 16;
      // Extends the sign from bit 23: 0xFFFFFF is 16777215, less 16777216 gives -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    // parseWav admits only 8, 16, 24 and 32 bits, so this is the 32-bit integer case.
    default: return static_cast<float>(static_cast<std::int32_t>(le32(p))) / 2147483648.0f;
  }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, std::uint16_t(v & 0xffff));
  put16(out, std::uint16_t(v >> 16));
}
// Copies exactly four characters, without a terminator; a shorter tag would be read past its end.
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

WavResult parseWav(std::span<const std::uint8_t> b, std::string clipName, std::string origin) {
  // The size test comes first so that both comparisons stay inside the buffer.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + pos;
    std::size_t size = le32(chunk + 4);
    // Cannot go below zero, because the loop condition ensures the eight header bytes are there.
    std::size_t avail = b.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Sixteen bytes of body cover the reads below, the last of which ends at chunk + 24.
      if (size < 16 || size > avail) return fail("truncated fmt chunk");
      format = le16(chunk + 8);
      channels = le16(chunk + 10);
      rate = static_cast<int>(le32(chunk + 12));
      bits = le16(chunk + 22);
      // The sub-format ends at chunk + 34, hence the minimum body of 26 bytes.
      if (format == 0xFFFE && size >= 26) format = le16(chunk + 32);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = size > avail ? avail : size;  // writers that stream often leave the size wrong
      // The walk ends at the first data chunk, so a fmt chunk placed after it is not seen and the
      // file is refused.
      break;
    }
    // Chunks are padded to an even length: a body of 5 bytes advances pos by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (format == 0) return fail("no fmt chunk");
  if (!data) return fail("no data chunk");
  bool isFloat = format == 3;
  if (format != 1 && !isFloat) return fail("unsupported sample format " + std::to_string(format));
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return fail("unsupported sample size " + std::to_string(bits));
  if (channels < 1 || rate <= 0) return fail("bad channel count or sample rate");

  std::size_t frameBytes = static_cast<std::size_t>(bits / 8) * channels;
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
  // frames.
  std::size_t frames = dataSize / frameBytes;
  std::vector<float> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += decode(data + f * frameBytes + c * (bits / 8), bits, isFloat);
    // Dividing by the channel count keeps the mix within the range of its inputs.
    mono[f] = sum / channels;
  }
  return {std::make_shared<AudioClip>(std::move(clipName), rate, std::move(mono), std::move(origin)), {}};
}

WavResult readWav(const std::filesystem::path& file, std::string clipName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open " + file.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavResult r = parseWav(bytes, std::move(clipName), file.string());
  // parseWav's messages do not name the file, so the path is put in front here.
  if (!r) r.error = file.string() + ": " + r.error;
  return r;
}

std::string writeWav(const std::filesystem::path& file, const AudioClip& clip) {
  std::vector<std::uint8_t> out;
  std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.sampleCount() * 2);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 for WAVE, 24 for the fmt chunk, 8 for
  // the data header, then the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, static_cast<std::uint32_t>(clip.sampleRate()));
  // Bytes per second: one channel of two bytes per sample.
  put32(out, static_cast<std::uint32_t>(clip.sampleRate()) * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : clip.samples()) {
    // The cast cuts toward zero, so half a step is added away from zero first: 0.5 gives 16383.5 +
    // 0.5 = 16384, and -1 gives -32767.
    int v = static_cast<int>(s * 32767.0f + (s >= 0 ? 0.5f : -0.5f));
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return "cannot write " + file.string();
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return f ? std::string() : "write failed for " + file.string();
}

}  // namespace engine::audio
