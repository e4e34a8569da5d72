/*
 * Turns a recipe name into a clip: the recipe renders a floating-point signal, which is levelled,
 * treated at its ends and converted to 16 bits. get puts a cache in front of that path.
 * AudioDevice keys its buffers by clip address, so cached clips must never move.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/ClipRecipes.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace sd {

namespace {

const ClipRecipe* findRecipe(std::string_view name) {
    for (const ClipRecipe& r : clipRecipes())
        if (name == r.name) return &r;
    return nullptr;
}

// Full scale 1.0 becomes 32767, and -1.2 is clamped to -32767 instead of wrapping round.
std::vector<std::int16_t> toPcm(const synth::Signal& signal) {
    std::vector<std::int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        pcm[i] = std::int16_t(std::clamp(std::lround(signal[i] * 32767.0), -32767l, 32767l));
    return pcm;
}

} // namespace

std::optional<AudioClip> AudioClips::synthesise(std::string_view name) {
    const ClipRecipe* recipe = findRecipe(name);
    if (!recipe) return std::nullopt;
    synth::Signal signal = recipe->make();
    synth::normalise(signal, recipe->peak);
    // A fade would leave a dip at every repeat, so only clips that play once get one.
    if (recipe->loops)
        synth::startAtZeroCrossing(signal, 0.02);
    else
        synth::fadeEdges(signal, 0.001, 0.015);
    return AudioClip(recipe->name, toPcm(signal), recipe->loops);
}

const AudioClip* AudioClips::get(std::string_view name) {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::optional<AudioClip> made = synthesise(name);
    // Failures are not cached, so each request for an unknown name warns again.
    if (!made) {
        Log::warn("Audio: no clip named '{}'", name);
        return nullptr;
    }
    auto& slot = cache[std::string(name)];
    slot = std::make_unique<AudioClip>(std::move(*made));
    return slot.get();
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> list;
    for (const ClipRecipe& r : clipRecipes())
        list.emplace_back(r.name);
    return list;
}

} // namespace sd
