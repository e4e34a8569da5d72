// One 1280 x 720 software-rendered off-screen frame of 300 sprites and 50 labels through our renderer
// (cameras, sorting, sprite renderers, canvas text), against the same 350 textures drawn at the same
// places with plain SDL_RenderCopy calls on the same SDL renderer in the same run. The "ratio" counter is
// our time over the plain time; "max_rss_mb" is the process's peak resident memory.
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace sd;

constexpr int spriteCount = 300, labelCount = 50;
constexpr float cameraSize = 5;
const char* const spriteNames[] = {"white",  "circle", "coin",         "star",
                                   "hazard", "ground", "button-green", "lock"};

// Twenty columns by fifteen rows, with z cycling through 0, 1 and 2 so that neighbours differ in
// depth. Sprite 47 is in column 7, row 2: x = -8.5 + 6.3 = -2.2, y = -4.5 + 1.2 = -3.3, z = 2.
Vector3 spritePosition(int i) {
    return {-8.5f + float(i % 20) * 0.9f, -4.5f + float(i / 20) * 0.6f, float(i % 3)};
}
// Five columns by ten rows in canvas units; the last label, 49, starts at (1520, 940).
Rect labelRect(int i) { return {40 + float(i % 5) * 370, 40 + float(i / 5) * 100, 360, 80}; }
std::string labelText(int i) { return "Label " + std::to_string(i) + ": 12345"; }

void RenderFrameVersusPlainCopies(benchmark::State& state) {
    Engine engine;
    RendererSettings settings;
    settings.window = {1280, 720, true};
    Renderer renderer(settings);
    GameObject& cameraObject = GameObject::create("Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = cameraSize;
    for (int i = 0; i < spriteCount; ++i) {
        GameObject& object = GameObject::create("Sprite");
        object.transform().setPosition(spritePosition(i));
        object.addComponent<SpriteRenderer>().setSprite(spriteNames[i % std::size(spriteNames)]);
    }
    // The overlay builds its strings anew whenever it draws, so that cost counts towards our time
    // and not the plain one.
    renderer.addOverlay([](Canvas2D& canvas) {
        for (int i = 0; i < labelCount; ++i) {
            TextDraw label;
            label.text = labelText(i);
            label.rect = labelRect(i);
            label.fontSize = 40;
            canvas.drawText(label);
        }
    });
    std::vector<Scene*> scenes = engine.scenes().loaded();
    renderer.renderFrame(scenes); // makes every texture once

    // The plain version: the same textures at the same output rectangles.
    SDL_Renderer* sdl = renderer.window().sdlRenderer();
    Rect viewport = renderer.window().canvasViewport();
    // Output pixels per canvas unit, used below for both the label positions and the font size.
    float scale = viewport.width / Window::canvasSize.x;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect dst;
    };
    std::vector<Copy> copies;
    // The orthographic size is half the visible height, so a viewport 720 pixels high gives 720 /
    // 10 = 72 pixels per unit.
    float pixelsPerUnit = viewport.height / (2 * cameraSize);
    for (int i = 0; i < spriteCount; ++i) {
        // The point is the sprite's centre while SDL wants the top left corner, hence the
        // half-size offsets: at 72 pixels per unit, a centre of (640, 360) becomes a corner of
        // (604, 324).
        Vector2 c = camera.worldToViewport(spritePosition(i), viewport);
        copies.push_back({renderer.sprites().texture(spriteNames[i % std::size(spriteNames)]),
                          SDL_Rect{int(c.x - pixelsPerUnit / 2), int(c.y - pixelsPerUnit / 2),
                                   int(pixelsPerUnit), int(pixelsPerUnit)}});
    }
    for (int i = 0; i < labelCount; ++i) {
        const TextTexture* t =
            renderer.text().render(labelText(i), int(40 * scale), false, 0, 0, TextAlign::Center);
        Rect r = labelRect(i);
        // Text keeps its rendered size and is centred in the label's scaled rectangle, not
        // stretched to fill it. The list holds bare texture pointers, so the textures must stay
        // alive through the timed loop.
        copies.push_back({t->fill, SDL_Rect{int(viewport.x + (r.x + r.width / 2) * scale - t->width / 2.f),
                                            int(viewport.y + (r.y + r.height / 2) * scale - t->height / 2.f),
                                            t->width, t->height}});
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, plainTime{};
    // The library's own time column spans both drawings; the two durations separate them.
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.renderFrame(scenes);
        auto t1 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawColor(sdl, 142, 202, 230, 255);
        SDL_RenderFillRect(sdl, nullptr);
        for (const Copy& copy : copies)
            SDL_RenderCopy(sdl, copy.texture, nullptr, &copy.dst);
        // SDL may queue draw calls until the frame is presented, so presenting belongs inside the
        // timed span; otherwise plain work could spill into our next measurement.
        SDL_RenderPresent(sdl);
        auto t2 = Clock::now();
        oursTime += t1 - t0;
        plainTime += t2 - t1;
    }
    double n = double(state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(oursTime).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["ratio"] = double(oursTime.count()) / double(plainTime.count());
    // Linux gives the peak in kilobytes. It covers the whole process, both drawings and the setup
    // included.
    state.counters["max_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
// To fill two seconds the library may call the function again with more iterations; each call
// rebuilds the scene and starts its totals at zero.
BENCHMARK(RenderFrameVersusPlainCopies)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
