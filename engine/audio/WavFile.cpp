/*
 * Writes a clip as a 44-byte header and its samples, putting numbers out byte by byte so the file
 * is little-endian on any machine.
 */
#include "engine/audio/WavFile.h"

#include "engine/platform/Log.h"

#include <cstdint>
#include <fstream>

namespace sd {

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

} // namespace

bool writeWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::warn("Audio: cannot write '{}'", path);
        return false;
    }
    constexpr std::uint32_t channels = 1, bitsPerSample = 16, blockAlign = channels * bitsPerSample / 8;
    const std::uint32_t dataBytes = std::uint32_t(clip.samples().size() * blockAlign);
    out.write("RIFF", 4);
    // This size leaves out the first 8 bytes: 36 is 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4); // format chunk size
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, AudioClip::sampleRate, 4);
    putLittleEndian(out, AudioClip::sampleRate * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, bitsPerSample, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : clip.samples())
        putLittleEndian(out, std::uint16_t(s), 2);
    // Output is buffered, so a full disk may show up first here. The stream also remembers earlier
    // failures, so one check covers the writes above.
    if (!out.flush()) {
        Log::warn("Audio: writing '{}' failed", path);
        return false;
    }
    return true;
}

} // namespace sd
