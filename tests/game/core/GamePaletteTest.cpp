#include "game/core/GamePalette.h"

#include "engine/platform/Json.h"
#include "engine/scene/Fields.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace sd;

namespace {

// Colour-vision deficiencies simulated with the matrices of Machado, Oliveira and Fernandes (2009) at full
// severity, applied to linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Deficiency {
    const char* name;
    Matrix m;
};
const Deficiency deficiencies[] = {
    {"none", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The least CIE 1976 ΔE*ab two colours that carry meaning must keep under every simulation: well above the
// 2.3 of a just-noticeable difference, so the pair reads apart at a glance.
constexpr double minDeltaE = 20;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> lab(Color c, const Matrix& m) {
    std::array<double, 3> rgb{linear(c.r), linear(c.g), linear(c.b)}, sim{};
    for (int i = 0; i < 3; ++i)
        sim[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    // sRGB (D65) to XYZ, then CIELAB.
    double x = 0.4124 * sim[0] + 0.3576 * sim[1] + 0.1805 * sim[2];
    double y = 0.2126 * sim[0] + 0.7152 * sim[1] + 0.0722 * sim[2];
    double z = 0.0193 * sim[0] + 0.1192 * sim[1] + 0.9505 * sim[2];
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE(Color a, Color b, const Matrix& m) {
    auto p = lab(a, m), q = lab(b, m);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

Color parse(const Json& j) {
    Color c;
    LoadContext ctx;
    FieldCodec<Color>::load(c, j, ctx);
    return c;
}

// The fill of a sprite's first shape, as content/sprites defines it.
Color spriteFill(const std::string& name) {
    for (const auto& file : std::filesystem::directory_iterator(SD_CONTENT_DIR "/sprites")) {
        std::optional<Json> doc = readJsonFile(file.path());
        if (!doc || !doc->contains("sprites")) continue;
        for (const Json& s : (*doc)["sprites"])
            if (s.value("name", "") == name) return parse(s["shapes"][0]["fill"]);
    }
    ADD_FAILURE() << "no sprite " << name;
    return {};
}

// Every colour a doll is drawn in, from the doll templates.
std::vector<std::pair<std::string, Color>> dollColours() {
    std::vector<std::pair<std::string, Color>> colours;
    for (const auto& file : std::filesystem::directory_iterator(SD_CONTENT_DIR "/Doll")) {
        std::optional<Json> doc = readJsonFile(file.path());
        if (!doc) continue;
        for (const Json& component : doc->value("components", Json::array()))
            for (const char* field : {"mainColor", "alterColor"})
                if (component.contains(field))
                    colours.emplace_back(file.path().stem().string() + "." + field, parse(component[field]));
    }
    return colours;
}

struct Pair {
    std::string what;
    Color a, b;
};

std::vector<Pair> meaningfulPairs(bool colourBlind) {
    auto colour = [colourBlind](const char* name) { return GamePalette::color(name, colourBlind); };
    std::vector<Pair> pairs{
        {"price badges", spriteFill(GamePalette::sprite("btn_xanh", colourBlind)),
         spriteFill(GamePalette::sprite("btn_xam", colourBlind))},
        {"success and failure texts", colour("success"), colour("failure")},
        {"editor masks", colour("editorFree"), colour("editorOverlap")},
    };
    for (const auto& [doll, c] : dollColours())
        pairs.push_back({"damage tint on " + doll, colour("damage"), c});
    return pairs;
}

TEST(ColourBlindPalette, EveryMeaningfulPairStaysApartUnderEachDeficiency) {
    std::vector<Pair> pairs = meaningfulPairs(true);
    ASSERT_GT(pairs.size(), 10u) << "the doll templates were found";
    for (const Pair& p : pairs)
        for (const Deficiency& d : deficiencies)
            EXPECT_GE(deltaE(p.a, p.b, d.m), minDeltaE) << p.what << " under " << d.name;
}

// The check itself must be able to fail: the standard palette's red-on-green damage tint does.
TEST(ColourBlindPalette, TheStandardPaletteFailsTheSameCheck) {
    int failures = 0;
    for (const Pair& p : meaningfulPairs(false))
        for (const Deficiency& d : deficiencies)
            failures += deltaE(p.a, p.b, d.m) < minDeltaE;
    EXPECT_GT(failures, 0);
}

// Meaning never rests on hue alone: each pair differs in lightness too, so it survives a grey picture.
TEST(ColourBlindPalette, PairsDifferInLightness) {
    const Matrix identity = deficiencies[0].m;
    for (const Pair& p : meaningfulPairs(true)) {
        if (p.what.rfind("damage", 0) == 0) continue; // the tint shows on top of the doll's own shading
        EXPECT_GE(std::abs(lab(p.a, identity)[0] - lab(p.b, identity)[0]), 15) << p.what;
    }
}

} // namespace
