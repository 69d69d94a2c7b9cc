/*
 * Checks the generated sound clips as files on disk. ReadWav turns a file into a Pcm with its
 * format and first channel, or gives a reason for refusing it. LoudestRms and Pitch then reduce
 * those samples to single numbers that the tests compare. The last test feeds the parser
 * hand-built bytes. The tests share just the constant clip list, so they can run in any order.
 */
#include "art/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the test needs of a WAV file, read straight from its RIFF chunks.
struct Pcm {
    int Rate = 0;
    int Channels = 0;
    int Bits = 0;
    std::vector<int> Samples; // the first channel
};

// Little-endian read; the caller must make sure that at + 3 is inside b. The top byte is cast
// before its shift because a byte of 128 or more shifted by 24 would not fit an int. The bytes 44
// AC 00 00 (hex) give 44100.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// On failure the result is empty and why holds the reason; on success why is left as it was. A
// file that cannot be opened reads as zero bytes and is refused by the first size check.
std::optional<Pcm> ReadWav(const std::string& path, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size leaves out its own field and the tag before it, hence the 8: a 48-byte file
    // must say 40.
    if (U32(b, 4) + 8 != b.size()) {
        why = "RIFF size does not match the file";
        return std::nullopt;
    }
    Pcm pcm;
    bool format = false;
    // The walk needs a whole 8-byte chunk header, so fewer than 8 stray bytes at the end stop the
    // loop.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                             b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            why = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (U16(b, body) != 1) {
                why = "not PCM";
                return std::nullopt;
            }
            // Offsets follow the fmt layout; the byte rate at 8 and the block size at 12 are
            // passed over.
            pcm.Channels = U16(b, body + 2);
            pcm.Rate = static_cast<int>(U32(b, body + 4));
            pcm.Bits = U16(b, body + 14);
            format = true;
        } else if (id == "data") {
            if (!format || pcm.Bits != 16 || pcm.Channels < 1) {
                why = "data before a 16-bit format";
                return std::nullopt;
            }
            // One frame holds a 16-bit sample per channel, so stepping by frames (4 bytes in
            // stereo) picks out the first channel. An incomplete frame at the end is dropped.
            const std::size_t frame = 2u * static_cast<std::size_t>(pcm.Channels);
            for (std::size_t i = body; i + frame <= body + size; i += frame)
                pcm.Samples.push_back(static_cast<std::int16_t>(U16(b, i)));
            return pcm;
        }
        // Chunks are padded to an even length, and the size does not count the pad byte: a 5-byte
        // body moves on by 6.
        at = body + size + (size & 1u);
    }
    why = "no data chunk";
    return std::nullopt;
}

// Loudest 50 ms, as RMS relative to full scale.
double LoudestRms(const Pcm& pcm) {
    // At 44100 Hz the window is 2205 samples.
    const std::size_t window = static_cast<std::size_t>(pcm.Rate / 20);
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < pcm.Samples.size(); ++i) {
        const double s = pcm.Samples[i] / 32768.0;
        sum += s * s;
        // Takes out the sample that has just left the window, so sum covers the latest window
        // samples without being added up afresh at every step.
        if (i >= window) sum -= std::pow(pcm.Samples[i - window] / 32768.0, 2);
        // Partly filled windows do not count, so a clip shorter than 50 ms returns 0.
        if (i + 1 >= window) best = std::max(best, sum / static_cast<double>(window));
    }
    return std::sqrt(best);
}

// The strongest period in the first 120 ms, by autocorrelation, as a frequency.
double Pitch(const Pcm& pcm) {
    // 5292 samples at 44100 Hz, or the whole clip if it is shorter.
    const std::size_t n = std::min(pcm.Samples.size(), static_cast<std::size_t>(pcm.Rate * 12 / 100));
    double bestScore = 0.0;
    int bestLag = 0;
    // The lags bound the search to about 200 to 2000 Hz: at 44100 Hz they run from 22 to 219
    // samples. A lag of 100 would be reported as 441 Hz.
    for (int lag = pcm.Rate / 2000; lag < pcm.Rate / 200; ++lag) {
        double score = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < n; ++i)
            score += static_cast<double>(pcm.Samples[i]) * pcm.Samples[i + static_cast<std::size_t>(lag)];
        // The strict comparison keeps the shorter lag on a tie. If no score is above zero, as with
        // silence, bestLag stays 0 and the pitch is 0.
        if (score > bestScore) bestScore = score, bestLag = lag;
    }
    return bestLag > 0 ? static_cast<double>(pcm.Rate) / bestLag : 0.0;
}

const char* const Clips[] = {"ButtonClick",    "PieceSelected",  "PieceDropped", "PieceSnap", "PuzzleStart",
                             "PuzzleComplete", "PlaceHolderSFX", "Star1",        "Star2",     "Star3",
                             "PieceSnap 1",    "PieceSnap 2",    "PieceSnap 3"};

std::string ClipPath(const std::string& name) {
    return Testing::GeneratedAssets::Root() + "/Sounds/" + name + ".wav";
}

TEST(SoundClipTest, EveryClipDecodesIsShortAndNeverReachesFullScale) {
    for (const char* name : Clips) {
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(ClipPath(name), why);
        ASSERT_TRUE(pcm) << name << ": " << why;
        EXPECT_EQ(pcm->Rate, 44100) << name;
        // Samples holds one channel, so its size is the frame count and this holds for stereo too.
        const double seconds = static_cast<double>(pcm->Samples.size()) / pcm->Rate;
        EXPECT_GE(seconds, 0.05) << name;
        EXPECT_LE(seconds, 2.0) << name;
        int peak = 0;
        for (int s : pcm->Samples)
            peak = std::max(peak, std::abs(s));
        // Both ends of the 16-bit range fail here, since -32768 has the absolute value 32768.
        EXPECT_LT(peak, 32767) << name << " clips";
        EXPECT_GT(peak, 3000) << name << " is all but silent";
        // Neither end may click.
        EXPECT_LT(std::abs(pcm->Samples.front()), 300) << name;
        EXPECT_LT(std::abs(pcm->Samples.back()), 300) << name;
    }
}

TEST(SoundClipTest, ClipsAreLoudnessMatched) {
    std::vector<double> levels;
    for (const char* name : Clips) {
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(ClipPath(name), why);
        ASSERT_TRUE(pcm) << name << ": " << why;
        // Decibels relative to full scale: an RMS of 0.5 is about -6 dB, so the 6 dB limit below
        // allows roughly a factor of two.
        levels.push_back(20.0 * std::log10(LoudestRms(*pcm)));
    }
    // One level is pushed per clip, in list order, and a failed read leaves the test, so a
    // position in levels is also the clip's index in Clips.
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    // Within 6 dB of each other: no effect jumps out over the rest.
    EXPECT_LT(*loudest - *quietest, 6.0)
        << "quietest " << Clips[quietest - levels.begin()] << ", loudest " << Clips[loudest - levels.begin()];
}

TEST(SoundClipTest, StarsRiseInPitchAndSnapVariationsDiffer) {
    std::vector<double> pitches;
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(ClipPath(star), why);
        ASSERT_TRUE(pcm) << star << ": " << why;
        pitches.push_back(Pitch(*pcm));
    }
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);

    std::vector<std::vector<int>> snaps;
    for (const char* snap : {"PieceSnap 1", "PieceSnap 2", "PieceSnap 3"}) {
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(ClipPath(snap), why);
        ASSERT_TRUE(pcm) << snap << ": " << why;
        snaps.push_back(pcm->Samples);
    }
    // All three pairs are compared because two unequal pairs would not rule out that the first and
    // last are the same.
    EXPECT_NE(snaps[0], snaps[1]);
    EXPECT_NE(snaps[1], snaps[2]);
    EXPECT_NE(snaps[0], snaps[2]);
}

TEST(SoundClipTest, ReaderRejectsBrokenFiles) {
    // The checks above are only as good as the reader: it must not pass a damaged file.
    const std::string dir = ::testing::TempDir();
    struct Case {
        const char* Name;
        std::vector<unsigned char> Bytes;
    };
    // A complete 48-byte mono file: PCM format 1, 44100 Hz, 88200 bytes per second, 16 bits, then
    // 4 data bytes holding the samples 1 and 2.
    std::vector<unsigned char> good = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                       'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                       0x44, 0xAC, 0,   0,   0x88, 0x58, 1, 0, 2,   0,   16,  0,
                                       'd',  'a',  't', 'a', 4,    0,    0, 0, 1,   0,   2,   0};
    // 46 bytes remain while the header still promises 48.
    std::vector<unsigned char> truncated(good.begin(), good.end() - 2);
    std::vector<unsigned char> notPcm = good;
    // Byte 20 is the low byte of the format tag, so the tag becomes 3 and is no longer PCM.
    notPcm[20] = 3;
    std::vector<unsigned char> longData = good;
    longData[40] = 40;
    longData[4] = 76;
    const Case cases[] = {
        {"good", good}, {"truncated", truncated}, {"float", notPcm}, {"long data", longData}};
    for (const Case& c : cases) {
        const std::string path = dir + "/prismory_wav_" + std::string(c.Name) + ".wav";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadWav opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.Bytes.data()),
                   static_cast<std::streamsize>(c.Bytes.size()));
        std::string why;
        const std::optional<Pcm> pcm = ReadWav(path, why);
        EXPECT_EQ(pcm.has_value(), std::string(c.Name) == "good") << c.Name << ": " << why;
        if (pcm) {
            EXPECT_EQ(pcm->Samples, (std::vector<int>{1, 2}));
        }
    }
}

} // namespace
