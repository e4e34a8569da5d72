/*
 * Turns the JSON text of the ad settings into an AdSettings, starting from the defaults in the
 * structs and replacing what the text supplies in usable form, so a broken text still yields
 * settings. load reads the text and passes it to fromJson, which fills the playback values, then
 * the ad sources, then applies the fill mode. load finally applies the command line's fill mode on
 * top. The fill mode comes last in both because it can overwrite the fill rates just read.
 */
#include "engine/sdk/AdSettings.h"

#include "engine/platform/FileIo.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/LaunchArguments.h"

#include <algorithm>

namespace sd {
namespace {

constexpr const char* settingsFile = "sdk/ads.json";

// A missing key falls back silently and a wrong type falls back with a warning, while an
// out-of-range number is clamped without one: a fillRate of 1.5 becomes 1, a loadDelay of -2
// becomes 0.
float readFloat(const Json& j, const char* key, float fallback, float lo, float hi) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        Log::warn("ads settings: \"{}\" is not a number; using {}", key, fallback);
        return fallback;
    }
    return std::clamp(j[key].get<float>(), lo, hi);
}

AdSourceSettings readSource(const Json& j, const char* name) {
    AdSourceSettings s;
    if (!j.is_object()) return s;
    s.fillRate = readFloat(j, "fillRate", s.fillRate, 0, 1);
    s.loadDelay = readFloat(j, "loadDelay", s.loadDelay, 0, 600);
    if (j.contains("appKey") && j["appKey"].is_string()) s.appKey = j["appKey"].get<std::string>();
    if (!j.contains("units") || !j["units"].is_object()) return s;
    for (auto& [key, ids] : j["units"].items()) {
        std::optional<AdFormat> format = adFormatFromName(key);
        if (!format || !ids.is_array()) {
            Log::warn("ads settings: {} units \"{}\" ignored", name, key);
            continue;
        }
        std::vector<std::string>& list = s.units[*format];
        // An entry that is not text becomes an empty slot instead of being skipped, because the
        // index carries the priority: ["a", 5, "c"] gives "a", "", "c", and "c" stays at index 2.
        for (const Json& id : ids)
            list.push_back(id.is_string() ? id.get<std::string>() : std::string());
        // Cutting from the end keeps the indexes of the units that stay: of five ids, those at 0,
        // 1 and 2 survive.
        if (list.size() > AdSourceSettings::maxUnitsPerFormat) {
            Log::warn("ads settings: {} has {} {} units; keeping the first {}", name, list.size(), key,
                      AdSourceSettings::maxUnitsPerFormat);
            list.resize(AdSourceSettings::maxUnitsPerFormat);
        }
    }
    return s;
}

std::string readString(const Json& j, const char* key, const std::string& fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) {
        Log::warn("ads settings: \"{}\" is not a text; using \"{}\"", key, fallback);
        return fallback;
    }
    return j[key].get<std::string>();
}

AudioAdSettings readAudio(const Json& j) {
    AudioAdSettings a;
    if (!j.is_object()) return a;
    a.appKey = readString(j, "appKey", a.appKey);
    a.placementId = readString(j, "placementId", a.placementId);
    a.fillRate = readFloat(j, "fillRate", a.fillRate, 0, 1);
    a.loadDelay = readFloat(j, "loadDelay", a.loadDelay, 0, 600);
    a.length = readFloat(j, "length", a.length, 1, 300);
    a.duckVolume = readFloat(j, "duckVolume", a.duckVolume, 0, 1);
    return a;
}

} // namespace

std::optional<AdFill> adFillFromName(std::string_view name) {
    if (name == "seeded") return AdFill::Seeded;
    if (name == "always") return AdFill::Always;
    if (name == "never") return AdFill::Never;
    return std::nullopt;
}

void AdSettings::applyFill(AdFill mode) {
    fill = mode;
    if (mode == AdFill::Seeded) return;
    float rate = mode == AdFill::Always ? 1.f : 0.f;
    network.fillRate = mediation.fillRate = audio.fillRate = rate;
}

// A format without units gets one shared empty list, so the result can be a reference in both
// cases; find, unlike operator[], adds no entry to the map. A reference to a real list is valid
// only while these settings live.
const std::vector<std::string>& AdSourceSettings::unitsOf(AdFormat format) const {
    static const std::vector<std::string> none;
    auto it = units.find(format);
    return it == units.end() ? none : it->second;
}

AdSettings AdSettings::load() {
    auto text = readFileText(contentPath(settingsFile));
    AdSettings settings;
    if (text)
        settings = fromJson(*text);
    else
        Log::warn("ads settings: cannot read {}; ads use their defaults and have no units", settingsFile);
    const std::string& asked = LaunchArguments::current().adsFill;
    if (asked.empty()) return settings;
    if (std::optional<AdFill> mode = adFillFromName(asked))
        settings.applyFill(*mode);
    else
        Log::warn("ads: unknown fill \"{}\" (seeded, always or never); keeping the settings' own", asked);
    return settings;
}

AdSettings AdSettings::fromJson(const std::string& text) {
    AdSettings settings;
    auto json = parseJson(text);
    if (!json || !json->is_object()) {
        Log::warn("ads settings: not a JSON object; ads use their defaults and have no units");
        return settings;
    }
    AdPlaybackSettings& p = settings.playback;
    p.interstitialLength = readFloat(*json, "interstitialLength", p.interstitialLength, 0, 120);
    p.rewardedLength = readFloat(*json, "rewardedLength", p.rewardedLength, 0, 120);
    if (json->contains("testMode") && (*json)["testMode"].is_boolean())
        p.testMode = (*json)["testMode"].get<bool>();
    // A missing section is read as an empty object, so its reader keeps that section's defaults.
    settings.network = readSource(json->value("network", Json::object()), "network");
    settings.mediation = readSource(json->value("mediation", Json::object()), "mediation");
    settings.audio = readAudio(json->value("audio", Json::object()));
    settings.attributionKey = readString(*json, "attributionKey", "");
    // A missing fill counts as seeded. This must follow the three sections above: a rate of 1 set
    // earlier by "always" would be lost when they are assigned.
    std::string fill = readString(*json, "fill", "seeded");
    if (std::optional<AdFill> mode = adFillFromName(fill))
        settings.applyFill(*mode);
    else
        Log::warn("ads settings: unknown fill \"{}\"; the sources fill at their rates", fill);
    return settings;
}

} // namespace sd
