/*
 * Checks the built-in clips for loudness, headroom and clean edges, makes each one twice to prove
 * the synthesis repeatable, and reads a written WAV file back byte by byte. The parameterised
 * suite takes its names from AudioClips::names(), so a clip added there is tested with no change
 * here. Loops and one-shots share the level rules but differ in length and edge rules.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/WavFile.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace sd;

namespace {

constexpr double fullScale = 32767;

// Root mean square, the clip's average loudness. The sum is a double because two full-scale
// squares already come close to the limit of a 32-bit int. An empty clip divides zero by zero, and
// the resulting NaN fails every comparison.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s)
        sum += double(v) * v;
    return std::sqrt(sum / double(s.size()));
}

int largestStep(const std::vector<std::int16_t>& s) {
    int step = 0;
    // Starting at 1 gives each sample a predecessor and leaves the result 0 for clips of one
    // sample or none.
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(EveryClip, IsAudibleUnclippedAndClickFree) {
    const AudioClip* clip = AudioClips::get(GetParam());
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples();
    EXPECT_EQ(clip->name(), GetParam());
    EXPECT_FLOAT_EQ(clip->length(), float(s.size()) / 44100);
    EXPECT_GT(rms(s), 0.03 * fullScale);
    int peak = 0;
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    // Samples are widened to int before abs, so -32768 counts as 32768 and fails here too.
    EXPECT_LT(peak, 32767) << "a sample sits at full scale";
    EXPECT_GT(peak, 0.5 * fullScale) << "normalised";

    if (clip->seamlessLoop()) {
        EXPECT_GE(clip->length(), 0.5f);
        EXPECT_LE(std::abs(s.front()), 0.02 * fullScale);
        EXPECT_LE(std::abs(s.back()), 0.02 * fullScale);
        // When a loop wraps, the last sample is followed by the first. That jump goes unheard as a
        // click only if it is no larger than jumps inside the clip.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s))
            << "the wrap is rougher than the clip itself";
        // A loop that fades at its ends pulses at every wrap.
        const std::size_t edge = 44100 / 20;
        // The edge is 44100 / 20 = 2205 samples, or 50 ms. A loop of the required half second has
        // 22050, so both edges fit.
        EXPECT_GT(rms({s.begin(), s.begin() + edge}), 0.3 * rms(s));
        EXPECT_GT(rms({s.end() - edge, s.end()}), 0.3 * rms(s));
    } else {
        EXPECT_LE(clip->length(), 3.f);
        // A one-shot starts from silence and returns to it, so its ends must lie within 1% of full
        // scale, about 327.
        EXPECT_LE(std::abs(s.front()), 0.01 * fullScale);
        EXPECT_LE(std::abs(s.back()), 0.01 * fullScale);
    }
}

TEST_P(EveryClip, IsBitIdenticalWhenMadeAgain) {
    std::optional<AudioClip> again = AudioClips::synthesise(GetParam());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->samples() == AudioClips::get(GetParam())->samples());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "bone-crack" becomes
// "bone_crack".
INSTANTIATE_TEST_SUITE_P(BuiltIn, EveryClip, ::testing::ValuesIn(AudioClips::names()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(AudioClips, NamesTheGameUses) {
    std::vector<std::string> names = AudioClips::names();
    for (const char* expected : {"hit", "bone-crack", "scream", "ouch", "engine-loop", "crash", "explosion",
                                 "saw", "bounce", "shot", "click", "coin", "whoosh", "menu-music"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    EXPECT_GE(AudioClips::get("menu-music")->length(), 4.f);
    for (const char* loop : {"engine-loop", "saw", "menu-music"})
        EXPECT_TRUE(AudioClips::get(loop)->seamlessLoop()) << loop;
}

TEST(AudioClips, UnknownNameIsNullWithALogLine) {
    LogCapture log;
    // Lookup is case-sensitive: "scream" exists, "Scream" does not.
    EXPECT_EQ(AudioClips::get("Scream"), nullptr);
    EXPECT_FALSE(AudioClips::synthesise("nope"));
    EXPECT_TRUE(log.contains("no clip named 'Scream'"));
}

TEST(WavFile, HoldsTheClipSamplesBehindAStandardHeader) {
    const AudioClip& clip = *AudioClips::get("coin");
    std::string path = (std::filesystem::temp_directory_path() / "sd-audio-coin.wav").string();
    ASSERT_TRUE(writeWav(clip, path));

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The header takes 44 bytes and each 16-bit mono sample two more.
    ASSERT_EQ(bytes.size(), 44 + clip.samples().size() * 2);
    // Reads a little-endian number by going from its highest byte down: the bytes 44 AC 00 00 give
    // 0xAC44, which is 44100.
    auto word = [&](std::size_t at, int size) {
        std::uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | bytes[at + std::size_t(i)];
        return v;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // The RIFF size field leaves out the 8 bytes made up of the tag and the field itself.
    EXPECT_EQ(word(4, 4), bytes.size() - 8);
    EXPECT_EQ(word(20, 2), 1u);     // PCM
    EXPECT_EQ(word(22, 2), 1u);     // mono
    EXPECT_EQ(word(24, 4), 44100u); // sample rate
    EXPECT_EQ(word(34, 2), 16u);    // bits per sample
    EXPECT_EQ(word(40, 4), clip.samples().size() * 2);
    // Sampling every 997th value keeps the check quick. The cast restores the sign: 0xFFFF reads
    // as 65535 and becomes -1.
    for (std::size_t i = 0; i < clip.samples().size(); i += 997)
        EXPECT_EQ(std::int16_t(word(44 + 2 * i, 2)), clip.samples()[i]) << "sample " << i;
}

TEST(WavFile, UnwritablePathFailsWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(writeWav(*AudioClips::get("click"), "/nonexistent-dir/click.wav"));
    EXPECT_TRUE(log.contains("cannot write"));
}
