/*
 * Adds points to a category and to the total together, and works out the awards. addScore reads
 * the game state through the supplied function on each call, changes both figures, then raises the
 * events, so listeners see finished sums. The award formulas work in single precision and end in
 * rounded, which fits the product into 64 bits.
 */
#include "game/ragdoll/Score.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sd {

namespace {

// Points that would pass the 64-bit range stop at its end instead of wrapping.
long long saturatingAdd(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

} // namespace

Score::Score(std::function<GAMESTATE()> currentState) : currentState_(std::move(currentState)) {}

void Score::addScore(long long amount, SCORE_TYPE type) {
    if (currentState_() != GAMESTATE::SIMULATING) return;
    // Looked up before anything changes, so an unknown category leaves the total untouched too.
    long long* category = figure(type);
    if (!category) {
        Log::warn("Score of unknown category {} dropped", int(type));
        return;
    }
    *category = saturatingAdd(*category, amount);
    totalScore = saturatingAdd(totalScore, amount);
    OnScoreChange(totalScore);
    OnScoreAdded(amount, type);
}

void Score::reset() {
    totalScore = damageScore = airScore = flipScore = boneBreakScore = vehicleScore = dismemberScore = 0;
    OnScoreChange(0);
}

Json Score::toJson() const {
    return Json{{"total", totalScore},        {"damage", damageScore},       {"air", airScore},
                {"flip", flipScore},          {"boneBreak", boneBreakScore}, {"vehicle", vehicleScore},
                {"dismember", dismemberScore}};
}

long long Score::rounded(float product) {
    if (std::isnan(product)) return 0;
    // The default floating-point mode rounds halves to even.
    double whole = std::nearbyint(double(product));
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The upper test includes the limit because 2^63 is one too large, while the lower one
    // excludes it because -2^63 still fits; casting an out-of-range double would be undefined.
    if (whole >= limit) return std::numeric_limits<long long>::max();
    if (whole < -limit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(whole);
}

long long Score::airAward(int k) { return rounded(float(k) * STICK_AIR_SCORE); }

long long Score::flipAward(int n) { return rounded(float(n) * STICK_FLIP_SCORE); }

long long Score::vehicleBreakAward(float force, float mass) {
    // A force of 1.2e9 gives 120 - 110 = 10; with a mass of 4 the award is (20 + 1) * 100 = 2100.
    float forceTerm = std::max(0.0f, force / 10000000.0f - 110.0f);
    return rounded((forceTerm * 2.0f + mass * 0.25f) * 100.0f);
}

long long Score::dismemberAward(float multiplier, int tornParts) {
    // For a multiplier of 1 the first torn part gives 75 * 5 = 375 and the second 75 * 6 = 450.
    return rounded(multiplier * 75.0f * float(tornParts + 4));
}

long long* Score::figure(SCORE_TYPE type) {
    switch (type) {
    case SCORE_TYPE::DAMAGE:
        return &damageScore;
    case SCORE_TYPE::AIR:
        return &airScore;
    case SCORE_TYPE::FLIP:
        return &flipScore;
    case SCORE_TYPE::BONEBREAK:
        return &boneBreakScore;
    case SCORE_TYPE::VEHICLE:
        return &vehicleScore;
    case SCORE_TYPE::DISMEMBER:
        return &dismemberScore;
    }
    return nullptr;
}

} // namespace sd
