#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd {

// A sound held in memory: 16-bit mono PCM at 44100 Hz. A looping clip is one seamless period.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples, bool seamlessLoop);

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Seconds at pitch 1.
    float length() const { return float(samples_.size()) / sampleRate; }
    // Made to be played with looping on: its end runs into its start without a click.
    bool seamlessLoop() const { return seamlessLoop_; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    bool seamlessLoop_;
};

} // namespace sd
