#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace sd {
namespace {

std::mt19937_64 engine;
std::uint64_t seeded = std::mt19937_64::default_seed;

// Uniform in [0, span) without the bias of a plain modulo.
std::uint64_t below(std::uint64_t span) {
    std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % span;
    std::uint64_t draw;
    do
        draw = engine();
    while (draw >= limit);
    return draw % span;
}

} // namespace

void Random::seed(std::uint64_t seed) {
    seeded = seed;
    engine.seed(seed);
}

std::uint64_t Random::lastSeed() { return seeded; }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo);
    return int(std::int64_t(lo) + std::int64_t(below(span)));
}

float Random::range(float lo, float hi) {
    float t = value();
    // This blend reaches both ends exactly and cannot overflow the way lo + (hi - lo) * t can.
    float result = lo * (1.f - t) + hi * t;
    return std::clamp(result, std::min(lo, hi), std::max(lo, hi));
}

float Random::value() {
    constexpr std::uint64_t steps = (1u << 24) - 1;
    return float(engine() >> 40) / float(steps);
}

Vector2 Random::insideUnitCircle() {
    Vector2 point;
    do
        point = {range(-1.f, 1.f), range(-1.f, 1.f)};
    while (point.sqrMagnitude() > 1.f);
    return point;
}

} // namespace sd
