/*
 * Takes the place of a real canvas so that UI tests can check drawing without a screen. Each
 * sprite or text call is stored with its arguments and the clip rectangle in force at that moment,
 * and its name goes into one shared list, so stacking can be checked across both kinds. Filled
 * rectangles leave no trace.
 */
#pragma once

#include "engine/render/Canvas2D.h"
#include "engine/ui/Utf8.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sd::test {

// Records what the UI draws. Text measures fontSize * 0.5 per character, one line high.
class FakeCanvas : public Canvas2D {
public:
    struct Sprite {
        std::string name;
        SpriteDraw draw;
        std::optional<Rect> clip;
    };
    struct Text {
        std::string text;
        TextDraw draw;
        std::optional<Rect> clip;
    };

    std::vector<Sprite> sprites;
    std::vector<Text> texts;
    std::vector<std::string> order; // sprite names and texts in drawing order
    std::map<std::string, Vector2> spriteSizes;
    int openClips = 0;

    void drawSprite(const SpriteDraw& d) override {
        sprites.push_back({std::string(d.sprite), d, clip_});
        order.emplace_back(d.sprite);
    }
    void drawText(const TextDraw& d) override {
        texts.push_back({std::string(d.text), d, clip_});
        order.emplace_back(d.text);
    }
    void fillRect(Rect, Color) override {}
    Vector2 measureText(std::string_view text, float fontSize, bool, float) override {
        // Length is in characters, not bytes: "abçd" at size 40 is 4 * 40 * 0.5 = 80 wide and 40
        // high.
        return {float(Utf8::length(text)) * fontSize * 0.5f, fontSize};
    }
    Vector2 spriteSize(std::string_view sprite) override {
        auto it = spriteSizes.find(std::string(sprite));
        return it == spriteSizes.end() ? Vector2{} : it->second;
    }
    void pushClip(Rect rect) override {
        ++openClips;
        clip_ = rect;
    }
    void popClip() override {
        --openClips;
        clip_.reset();
    }

    // First match in drawing order, or null. The pointer leads into the vector, so a later draw or
    // clear() can leave it dangling.
    const Sprite* sprite(std::string_view name) const {
        for (const Sprite& s : sprites)
            if (s.name == name) return &s;
        return nullptr;
    }
    const Text* text(std::string_view t) const {
        for (const Text& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }
    // Drops the recordings but keeps spriteSizes, which is test setup.
    void clear() {
        sprites.clear();
        texts.clear();
        order.clear();
    }

private:
    std::optional<Rect> clip_;
};

} // namespace sd::test
