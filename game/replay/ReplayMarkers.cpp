/*
 * Turns a recording's score events into markers sorted by time, all in the constructor. Breaks and
 * tears go straight to the list, while damage is first gathered per step, because what counts as a
 * big hit is known only once the biggest is found. The accessors and toJson() then just read the
 * finished list.
 */
#include "game/replay/ReplayMarkers.h"

#include <algorithm>

namespace sd {

std::string_view ReplayMarker::name(Kind kind) {
    switch (kind) {
    case Kind::BigHit:
        return "bigHit";
    case Kind::BoneBreak:
        return "boneBreak";
    case Kind::Tear:
        return "tear";
    case Kind::VehicleBreak:
        return "vehicleBreak";
    }
    return "";
}

ReplayMarkers::ReplayMarkers(const ReplayRecording& recording) {
    std::vector<ReplayMarker> hits;
    // Means nothing until hits has an entry, so a first hit in step 0 still opens its own marker.
    std::uint32_t lastHitStep = 0;
    for (const ReplayScoreEvent& e : recording.scoreEvents()) {
        switch (e.type) {
        case SCORE_TYPE::DAMAGE:
            // Parts hit in the same step are one hit.
            if (!hits.empty() && lastHitStep == e.step)
                hits.back().amount += e.amount;
            else
                hits.push_back({ReplayMarker::Kind::BigHit, recording.timeOf(int(e.step)), e.amount});
            lastHitStep = e.step;
            break;
        case SCORE_TYPE::BONEBREAK:
            markers_.push_back({ReplayMarker::Kind::BoneBreak, e.time, e.amount});
            break;
        case SCORE_TYPE::DISMEMBER:
            markers_.push_back({ReplayMarker::Kind::Tear, e.time, e.amount});
            break;
        case SCORE_TYPE::VEHICLE:
            markers_.push_back({ReplayMarker::Kind::VehicleBreak, e.time, e.amount});
            break;
        default:
            break;
        }
    }
    auto largest =
        std::max_element(hits.begin(), hits.end(),
                         [](const ReplayMarker& a, const ReplayMarker& b) { return a.amount < b.amount; });
    if (largest != hits.end() && largest->amount > 0) {
        // Copied before the erase below moves elements under the iterator. Of equal hits
        // max_element gives the first.
        biggest_ = *largest;
        // Whole-number division: a biggest hit of 10 gives 2. One of 3 gives 0, and then the test
        // for amounts of 0 or less is what drops empty hits.
        long long threshold = largest->amount / 4;
        std::erase_if(hits, [&](const ReplayMarker& m) { return m.amount <= 0 || m.amount < threshold; });
        if (hits.size() > std::size_t(maxBigHits)) {
            std::nth_element(
                hits.begin(), hits.begin() + maxBigHits, hits.end(),
                [](const ReplayMarker& a, const ReplayMarker& b) { return a.amount > b.amount; });
            hits.resize(std::size_t(maxBigHits));
        }
        markers_.insert(markers_.end(), hits.begin(), hits.end());
    }
    // At equal times breaks and tears stay ahead of big hits, which were appended last.
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const ReplayMarker& a, const ReplayMarker& b) { return a.time < b.time; });
}

Json ReplayMarkers::toJson() const {
    Json list = Json::array();
    for (const ReplayMarker& m : markers_)
        list.push_back({{"kind", ReplayMarker::name(m.kind)}, {"time", m.time}, {"amount", m.amount}});
    return list;
}

} // namespace sd
