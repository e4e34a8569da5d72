/*
 * Turns recipes into finished PCM clips and caches one per recipe. A name is resolved to a recipe,
 * whose position in the recipe list is also the index of its cache slot. Direct requests and the
 * background thread both fill slots through clipAt, so a clip asked for while it is being made is
 * waited for, not built twice.
 */
#include "engine/audio/AudioClips.h"

#include "engine/audio/ClipRecipes.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

namespace sd {

namespace {

const ClipRecipe* findRecipe(std::string_view name) {
    for (const ClipRecipe& r : clipRecipes())
        if (name == r.name) return &r;
    return nullptr;
}

// Clamping comes before the narrowing cast, which would otherwise wrap loud samples: 1.2 scales to
// 39320 and is held at 32767, while 0.5 becomes 16384.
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
    // A fade would be heard as a dip at each repeat, so loops get a start at a zero crossing
    // instead.
    if (recipe->loops)
        synth::startAtZeroCrossing(signal, 0.02);
    else
        synth::fadeEdges(signal, 0.001, 0.015);
    return AudioClip(recipe->name, toPcm(signal), recipe->loops);
}

namespace {

// One cached clip per recipe, made once by whichever thread asks first.
struct ClipSlot {
    std::once_flag made;
    std::unique_ptr<AudioClip> clip;
};

struct ClipCache {
    // Sized once and never grown: a once_flag can be neither copied nor moved.
    std::vector<ClipSlot> slots{clipRecipes().size()};
    std::atomic<bool> stopping{false};
    std::thread preparer; // last: joined before the slots go
    ~ClipCache() {
        // The preparing loop tests this between clips, so exit waits for at most the clip in
        // progress.
        stopping = true;
        if (preparer.joinable()) preparer.join();
    }
};

ClipCache& clipCache() {
    static ClipCache cache;
    return cache;
}

const AudioClip* clipAt(std::size_t index) {
    ClipSlot& slot = clipCache().slots[index];
    std::call_once(slot.made, [&] {
        slot.clip = std::make_unique<AudioClip>(*AudioClips::synthesise(clipRecipes()[index].name));
    });
    return slot.clip.get();
}

} // namespace

const AudioClip* AudioClips::get(std::string_view name) {
    const ClipRecipe* recipe = findRecipe(name);
    if (!recipe) {
        Log::warn("Audio: no clip named '{}'", name);
        return nullptr;
    }
    return clipAt(std::size_t(recipe - clipRecipes().data()));
}

void AudioClips::prepareAll() {
    static std::once_flag started;
    std::call_once(started, [] {
        ClipCache& cache = clipCache();
        cache.preparer = std::thread([&cache] {
            for (std::size_t i = 0; i < cache.slots.size() && !cache.stopping; ++i)
                clipAt(i);
        });
    });
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> list;
    for (const ClipRecipe& r : clipRecipes())
        list.emplace_back(r.name);
    return list;
}

} // namespace sd
