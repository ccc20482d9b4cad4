// WAV files: round trip, the sample formats speech tools write, broken files; clip clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/wav.h"

using namespace engine;

namespace {

// A WAV in memory, built field by field so that each case can bend one of them.
std::vector<std::uint8_t> wav(int format, int channels, int bits, const std::vector<std::uint8_t>& data,
                              int rate = 8000, bool extraChunk = false) {
  std::vector<std::uint8_t> b;
  // Copies four characters and leaves out the string's terminating zero.
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  // Low byte first, as WAV needs: 0x1234 is stored as 34 12. The 32-bit writer builds on this by
  // sending its low half first.
  auto u16 = [&](int v) {
    b.push_back(std::uint8_t(v & 0xff));
    b.push_back(std::uint8_t((v >> 8) & 0xff));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(int(v & 0xffff));
    u16(int(v >> 16));
  };
  tag("RIFF");
  u32(0);  // readers must not trust it
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(format);
  u16(channels);
  u32(std::uint32_t(rate));
  u32(std::uint32_t(rate * channels * bits / 8));
  // Whole bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The 4-bit mono case rounds down to
  // 0, so a reader has to refuse that format before it divides by this field.
  u16(channels * bits / 8);
  u16(bits);
  if (extraChunk) {
    tag("LIST");
    // The size leaves out the padding byte. A reader that skips just 3 bytes would look for the
    // next tag one byte too early and miss the data chunk.
    u32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  tag("data");
  u32(std::uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Negative values come out in two's complement: -16384 is 0xC000 and is stored as 00 C0.
std::vector<std::uint8_t> le16(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
  }
  return out;
}

}  // namespace

TEST(Wav, WrittenClipsReadBackAtSixteenBits) {
  auto file = std::filesystem::temp_directory_path() / "gs_wav_roundtrip.wav";
  AudioClip clip("tone", 22050, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f});
  ASSERT_EQ(audio::writeWav(file, clip), "");
  audio::WavResult r = audio::readWav(file, "Tone");
  ASSERT_TRUE(r) << r.error;
  // The name comes from the argument and not from the clip that was written, which was called
  // "tone".
  EXPECT_EQ(r.clip->name(), "Tone");
  EXPECT_EQ(r.clip->sampleRate(), 22050);
  ASSERT_EQ(r.clip->sampleCount(), clip.sampleCount());
  // The tolerance is slightly wider than one 16-bit step of 1/32768. Full scale needs that room,
  // since the largest positive 16-bit value is 32767.
  for (std::size_t i = 0; i < clip.sampleCount(); ++i) EXPECT_NEAR(r.clip->samples()[i], clip.samples()[i], 1.0 / 32000);
  std::filesystem::remove(file);
}

TEST(Wav, SampleFormatsDecodeToTheSameLevels) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<float> expect;
  };
  float half = 0.5f;
  std::uint32_t h;
  // Copies the bit pattern of the float, so that it can be cut into bytes, low byte first, in the
  // float case below.
  std::memcpy(&h, &half, 4);
  std::vector<Case> cases;
  cases.push_back({"16-bit mono", wav(1, 1, 16, le16({16384, -16384})), {0.5f, -0.5f}});
  // Each output sample is the mean of one left and right pair: (16384 + 0) / 2 is 8192, or 0.25 of
  // 32768. The second pair shows that two full negative values do not overflow when added.
  cases.push_back({"stereo is mixed down", wav(1, 2, 16, le16({16384, 0, -32768, -32768})), {0.25f, -1.0f}});
  // 8-bit samples are centred on 128, so 192 becomes (192 - 128) / 128 = 0.5 and 64 becomes -0.5.
  cases.push_back({"8-bit unsigned", wav(1, 1, 8, {192, 64}), {0.5f, -0.5f}});
  // The bytes form 0x400000, half of 0x800000, and 0xC00000, which turns into -0.5 only if the top
  // bit is carried as the sign.
  cases.push_back({"24-bit", wav(1, 1, 24, {0, 0, 0x40, 0, 0, 0xC0}), {0.5f, -0.5f}});
  cases.push_back({"32-bit float",
                   wav(3, 1, 32, {std::uint8_t(h), std::uint8_t(h >> 8), std::uint8_t(h >> 16), std::uint8_t(h >> 24)}),
                   {0.5f}});
  cases.push_back({"a chunk before the data", wav(1, 1, 16, le16({16384}), 8000, true), {0.5f}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio::WavResult r = audio::parseWav(c.bytes, "clip");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.clip->samples().size(), c.expect.size());
    for (std::size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(r.clip->samples()[i], c.expect[i], 1e-3);
  }
}

TEST(Wav, BrokenFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<std::uint8_t> noData = wav(1, 1, 16, {});
  // With no samples the file ends in the 4-byte tag and the 4-byte size, so cutting 8 bytes
  // removes exactly that chunk.
  noData.resize(noData.size() - 8);  // drop the data chunk header
  std::vector<std::uint8_t> garbage = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 'x', 'x', 'x', 'x'};
  const Case cases[] = {
      {"not a WAV at all", garbage, "not a RIFF WAVE file"},
      {"compressed samples", wav(2, 1, 4, {1, 2}), "unsupported sample format 2"},
      {"no sample rate", wav(1, 1, 16, le16({1}), 0), "bad channel count or sample rate"},
      {"no data", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio::WavResult r = audio::parseWav(c.bytes, "clip");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.reason);
  }
  audio::WavResult missing = audio::readWav("/nonexistent/gs.wav", "clip");
  EXPECT_FALSE(missing);
  // Only part of the message is compared, so the rest of its wording is free to change.
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
}

TEST(AudioClip, NeverHoldsSamplesOutsideTheUnitRange) {
  // NaN needs its own rule, because comparisons with it are false and an ordinary clamp would let
  // it through. It becomes 0, which is silence.
  AudioClip c("loud", 8000, {2.0f, -3.0f, std::nanf(""), 0.5f});
  EXPECT_EQ(c.samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
}
