#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "game/core/GameTypes.h"

#include <functional>

namespace sd {

// The points of one attempt in six categories and their total.
//
// A plain object owned by the game controller, which hands it a way to read the game state: points
// count only while the state is SIMULATING. The static awards are the formulas every producer uses,
// so the doll and the vehicles add exactly the same amounts.
class Score {
public:
    // Points per air award and per flip, multiplied by the award's or flip's number.
    static constexpr float STICK_AIR_SCORE = 100.0f;
    static constexpr float STICK_FLIP_SCORE = 200.0f;

    explicit Score(std::function<GAMESTATE()> currentState);

    long long totalScore = 0;
    long long damageScore = 0;
    long long airScore = 0;
    long long flipScore = 0;
    long long boneBreakScore = 0;
    long long vehicleScore = 0;
    long long dismemberScore = 0;

    // Raised with the new total after every addition and every reset.
    Event<long long> OnScoreChange;
    // Raised after every addition that counted, with its amount and category (replay markers).
    Event<long long, SCORE_TYPE> OnScoreAdded;

    void addScore(long long amount, SCORE_TYPE type);
    void reset();

    // {"total", "damage", "air", "flip", "boneBreak", "vehicle", "dismember"} for the state dump.
    Json toJson() const;

    // A single-precision product widened to double and rounded to the nearest whole number, halves to
    // even (562.5 gives 562, 337.5 gives 338). Not-a-number gives 0; values beyond the integer range
    // are held at its ends.
    static long long rounded(float product);

    // The k-th air award of one airborne spell (k from 1).
    static long long airAward(int k);
    // The n-th flip of the attempt (n from 1).
    static long long flipAward(int n);
    // A vehicle piece of `mass` whose joint broke under `force`; the force only counts above 1.1e9.
    static long long vehicleBreakAward(float force, float mass);
    // A body part with damage `multiplier` torn off as the `tornParts`-th distinct part of the attempt.
    static long long dismemberAward(float multiplier, int tornParts);

private:
    // Null for a value outside the six categories.
    long long* figure(SCORE_TYPE type);

    std::function<GAMESTATE()> currentState_;
};

} // namespace sd
