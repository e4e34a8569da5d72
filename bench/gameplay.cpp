// Costs of the gameplay and menu frames, each against a baseline in the same run:
// - BM_GameplayDraw: the cameras' drawing of a gameplay frame mid-flight (level 7, 1.5 s after a full-power
//   launch, 1280 x 720 off-screen, SDL's software renderer) against the same sprites (same textures,
//   rectangles, angles, flips and tints, same order) drawn by bare SDL calls.
// - BM_UiFrame: the UI's share of a frame (routing, layout and drawing every widget) with the shipped menu
//   screens, against the same with an empty scene.
// - BM_Dolls: one simulated frame with 1, 10 and 50 dolls (14 parts each) in level 0, the first launched
//   and the others falling apart from a grid high above: the whole frame, Box2D's steps of it, and the
//   rest (our layer and the game's scripts) per doll.
#include "HeadlessGame.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/UISystem.h"
#include "game/ragdoll/Doll.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace sd;
using Clock = std::chrono::steady_clock;

bench::HeadlessGame& game() {
    static bench::HeadlessGame g;
    return g;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One sprite as the cameras draw it, worked out the way the world painter does.
struct Copy {
    SDL_Texture* texture;
    SDL_FRect dst;
    float angle;
    int flip;
    Uint8 r, g, b, a;
};

std::vector<Copy> spriteCopies(Scene& scene, Renderer& renderer) {
    std::vector<Copy> copies;
    Rect viewport = renderer.window().canvasViewport();
    std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        if (camera->targetImage || camera->orthographicSize <= 0) continue;
        float ppu = viewport.height / (2 * camera->orthographicSize);
        std::vector<SpriteRenderer*> sprites;
        for (SpriteRenderer* s : scene.findObjectsOfType<SpriteRenderer>())
            if (camera->draws(s->gameObject().layer())) sprites.push_back(s);
        std::sort(sprites.begin(), sprites.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
            if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
            float za = a->transform().position().z, zb = b->transform().position().z;
            if (za != zb) return za > zb;
            return a->instanceId() < b->instanceId();
        });
        auto byte = [](float v) { return Uint8(std::lround(Mathf::clamp01(v) * 255.f)); };
        for (SpriteRenderer* s : sprites) {
            SDL_Texture* texture = renderer.sprites().texture(s->sprite());
            Vector3 scale = s->transform().lossyScale();
            Vector2 size{s->size().x * scale.x, s->size().y * scale.y};
            Vector2 at = camera->worldToViewport(s->transform().position(), viewport);
            float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
            float reach = 0.5f * std::sqrt(w * w + h * h);
            if (!texture || s->color().a <= 0 || at.x + reach < viewport.x ||
                at.x - reach > viewport.x + viewport.width || at.y + reach < viewport.y ||
                at.y - reach > viewport.y + viewport.height)
                continue;
            int flip = ((s->flipX() != (size.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) |
                       ((s->flipY() != (size.y < 0)) ? SDL_FLIP_VERTICAL : 0);
            float angle = s->transform().eulerAngles().z - camera->transform().eulerAngles().z;
            copies.push_back({texture,
                              {at.x - w / 2, at.y - h / 2, w, h},
                              angle,
                              flip,
                              byte(s->color().r),
                              byte(s->color().g),
                              byte(s->color().b),
                              byte(s->color().a)});
        }
    }
    return copies;
}

void BM_GameplayDraw(benchmark::State& state) {
    Renderer& renderer = *game().renderer;
    Engine engine;
    if (!bench::readyGameplay(engine, 7)) return state.SkipWithError("the gameplay scene did not come up");
    GameController::instance->startSimulate(1);
    for (int i = 0; i < 90; ++i)
        engine.frame(bench::frameSeconds);
    Scene& scene = engine.scenes().active();
    std::vector<Scene*> scenes{&scene};
    renderer.renderFrame(scenes); // every texture made once
    std::vector<Copy> copies = spriteCopies(scene, renderer);
    SDL_Renderer* sdl = renderer.window().sdlRenderer();
    Camera* main = Camera::main();
    Color bg = main ? main->backgroundColor : Color{};
    Clock::duration ours{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.renderFrame(scenes);
        auto t1 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawColor(sdl, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE); // the background is opaque
        SDL_RenderFillRect(sdl, nullptr);
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            SDL_RenderCopyExF(sdl, c.texture, nullptr, &c.dst, -c.angle, nullptr, SDL_RendererFlip(c.flip));
        }
        SDL_RenderPresent(sdl);
        auto t2 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
    }
    double n = double(state.iterations());
    state.counters["ours_us"] = seconds(ours) / n * 1e6;
    state.counters["bare_us"] = seconds(bare) / n * 1e6;
    state.counters["ratio"] = seconds(ours) / seconds(bare);
    state.counters["sprites"] = double(copies.size());
}
BENCHMARK(BM_GameplayDraw)->MinTime(1)->Unit(benchmark::kMicrosecond);

// The UI's work in one frame of the active scene: routing and layout, then drawing on the canvas.
double uiFrameSeconds(Engine& engine, Renderer& renderer, int frames) {
    Scene& scene = engine.scenes().active();
    UISystem& ui = scene.system<UISystem>();
    renderer.renderFrame({}); // places the canvas on the output
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        ui.frameBegin();
        ui.draw(renderer.canvas());
    }
    return seconds(Clock::now() - t0);
}

void BM_UiFrame(benchmark::State& state) {
    Renderer& renderer = *game().renderer;
    constexpr int frames = 60;
    double menu = 0, empty = 0;
    for (auto _ : state) {
        {
            Engine engine;
            engine.scenes().loadNow("menu");
            engine.run(120, bench::frameSeconds); // past the screens' opening tweens
            menu += uiFrameSeconds(engine, renderer, frames);
        }
        {
            Engine engine;
            empty += uiFrameSeconds(engine, renderer, frames);
        }
    }
    double n = double(state.iterations()) * frames;
    state.counters["menu_us"] = menu / n * 1e6;
    state.counters["empty_us"] = empty / n * 1e6;
    state.counters["ratio"] = menu / empty;
}
BENCHMARK(BM_UiFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Dolls(benchmark::State& state) {
    game();
    const int dolls = int(state.range(0));
    constexpr int frames = 60; // a second: a fall of five units
    double frameTime = 0, box2d = 0;
    int bodies = 0;
    for (auto _ : state) {
        Engine engine;
        if (!bench::readyGameplay(engine, 0)) return state.SkipWithError("the gameplay scene did not come up");
        const Template* doll = Resources::load("Doll/Doll0");
        if (!doll) return state.SkipWithError("no doll template");
        Scene& scene = engine.scenes().active();
        std::vector<Doll*> extra;
        for (int i = 1; i < dolls; ++i) {
            GameObject* copy = instantiate(*doll, nullptr, &scene);
            if (!copy || !copy->getComponent<Doll>()) return state.SkipWithError("the doll did not build");
            // Rows of ten, six units apart, high above the level: dropped when the first is launched, they
            // are still falling, apart, when the measured frames end, so what grows is the bodies alone.
            copy->transform().setPosition({float(i % 10) * 6.f - 27.f, 20.f + float(i / 10) * 6.f, 0});
            extra.push_back(copy->getComponent<Doll>());
        }
        engine.frame(bench::frameSeconds);
        GameController::instance->startSimulate(1);
        for (Doll* d : extra)
            d->StartSimulate(0, nullptr);
        PhysicsWorld& physics = scene.system<PhysicsWorld>();
        bodies = physics.bodyCount();
        double box2dBefore = physics.box2dStepSeconds();
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i)
            engine.frame(bench::frameSeconds);
        frameTime += seconds(Clock::now() - t0);
        box2d += physics.box2dStepSeconds() - box2dBefore;
    }
    double n = double(state.iterations()) * frames;
    state.counters["frame_us"] = frameTime / n * 1e6;
    state.counters["box2d_us"] = box2d / n * 1e6;
    state.counters["rest_us"] = (frameTime - box2d) / n * 1e6;
    state.counters["rest_us_per_doll"] = (frameTime - box2d) / n * 1e6 / dolls;
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_Dolls)->Arg(1)->Arg(10)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
