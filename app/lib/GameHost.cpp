/*
 * Carries one run of the program from parsed options to an exit code. The constructor brings up
 * the platform services, then the renderer, input and audio, and run() either does a one-shot map
 * transfer or loads the first scene and lets a script, the window loop or the headless loop drive
 * it. The drivers meet in frame(), which gives the engine one time step: measured time in the
 * window loop, a fixed 1/60 s elsewhere. The methods a script calls mostly just inject input, so a
 * frame has to be advanced before the game can react. GIF and timing files are written after the
 * last frame, while the engine is still alive.
 */
#include "app/lib/GameHost.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Png.h"
#include "engine/scene/LaunchArguments.h"
#include "engine/scene/StateDump.h"
#include "engine/sdk/DelayedWorker.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"
#include "game/editor/MapPlay.h"
#include "game/editor/MapTransfer.h"
#include "game/replay/ReplayExporter.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fmt/format.h>
#include <iostream>
#include <random>

namespace sd {
namespace {

constexpr float fixedFrame = 1.f / 60.f;
constexpr const char* firstScene = "first";

// The signal handler does nothing but set this flag. The loops test it between frames, so the
// current frame finishes and run() still writes its output files.
std::atomic<bool> interrupted{false};
void onInterrupt(int) { interrupted = true; }

} // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {
    if (options_.headless) {
        // No sound card or display is needed; the same code runs on SDL's and OpenAL's null back ends.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The last argument 0 keeps a video driver already set in the environment, while the 1
        // above replaces an audio driver set there. Both have to be in place before the renderer
        // and the audio device are opened further down.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Virtual frames: real time, the calendar and SDK delays move with them, and scripts can move them.
        Clock::setManual(true);
        // SDK results due on the virtual clock reach the main thread in the next frame, every run alike.
        engine_.addFrameEndHook([] { DelayedWorker::runDueTasks(); });
    }
    // Comes before the renderer and audio, so preferences are open and the random source is seeded
    // by the time they are built. The virtual clock is already switched on at this point.
    setUpPlatform();
    RendererSettings settings;
    settings.window.headless = options_.headless;
    if (options_.headless) {
        // A headless window takes the size of the canvas itself, so canvas units and window pixels
        // agree.
        settings.window.width = int(Window::canvasSize.x);
        settings.window.height = int(Window::canvasSize.y);
    }
    renderer_ = std::make_unique<Renderer>(settings);
    // The callback captures this. The renderer is destroyed inside the destructor, while the
    // host's members still exist.
    renderer_->window().focusChanged.add(this, [this](bool focused) { onFocusChanged(focused); });
    // The current screen first, then what lives across loads (the loading mask) on top of it.
    renderer_->addOverlay([this](Canvas2D& canvas) {
        // Walking the list from its back gives the drawing order described above. centreOf() walks
        // it the same way, but there the first match wins.
        std::vector<Scene*> loaded = engine_.scenes().loaded();
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
            if (UISystem* ui = (*it)->findSystem<UISystem>()) ui->draw(canvas);
        // Drawn after the scenes' UI so that no screen or loading mask covers it.
        if (FrameStats::shown()) drawFrameRate(canvas);
    });
    Gamepads::start();
    AudioDevice::open(options_.headless ? AudioDevice::Output::Null : AudioDevice::Output::Speakers);
    AudioClips::prepareAll();
    registerStateDump();
}

// Scenes go first, while the renderer, audio and preferences that their objects may still use
// exist. Preferences close last, so a value stored during the teardown still finds them open.
GameHost::~GameHost() {
    engine_.scenes().unloadAll();
    // Reset by hand because members are destroyed after this body has finished, which would put
    // the renderer's end after the audio device and preferences have closed.
    renderer_.reset();
    Gamepads::stop();
    AudioDevice::close();
    Prefs::close();
}

void GameHost::setUpPlatform() {
    std::filesystem::path dataDir =
        options_.dataDir.empty() ? DataDir::defaultPath() : std::filesystem::path(options_.dataDir);
    // The empty path is tested first, so DataDir::set() is not called without a directory. A
    // failure does not end the run: preferences are opened with an empty path and the game starts
    // anyway.
    if (dataDir.empty() || !DataDir::set(dataDir)) {
        Log::error("cannot use the data directory \"{}\"; maps and progress will not be saved",
                   dataDir.string());
        Prefs::open({});
    } else {
        Prefs::open(dataDir / "prefs.db");
    }
    // Headless runs are reproducible by default; a window game gets a fresh seed unless told otherwise.
    std::uint64_t seed = options_.seed.value_or(options_.headless ? 0 : std::random_device{}());
    // With --seed 7 both modes use 7; without the option a headless run uses 0 and a window run
    // draws a number from the system.
    Random::seed(seed);
    // Logging the seed lets a window run with a random seed be repeated by passing the same number
    // to --seed.
    Log::info("data directory {}, seed {}", dataDir.string(), seed);
    // These copies have to be made before startFirstScene(), so that the values are there when the
    // first scene loads. Options that were not given are passed on as empty.
    LaunchArguments::current().scene = options_.scene;
    LaunchArguments::current().level = options_.level;
    LaunchArguments::current().doll = options_.doll;
    LaunchArguments::current().vehicle = options_.vehicle;
    LaunchArguments::current().kit = options_.kit;
    LaunchArguments::current().adsFill = options_.adsFill;
    // An explicit region is kept in both modes. With none given, a headless run gets "other" and a
    // window run passes the empty text on.
    LaunchArguments::current().consentRegion =
        options_.consentRegion.empty() && options_.headless ? "other" : options_.consentRegion;
}

// Registers named values as functions, so each read gives the value at that moment and not the one
// at start-up. ScriptRunner reaches them through StateDump for its expect, remember and dump
// steps.
void GameHost::registerStateDump() {
    StateDump::add("scene", [this] { return Json(engine_.scenes().active().name()); });
    StateDump::add("frame", [] { return Json(Time::frameCount()); });
    StateDump::add("time", [] {
        return Json{{"timeScale", Time::timeScale()},
                    {"fixedDeltaTime", Time::fixedDeltaTime()},
                    {"time", Time::time()},
                    {"realtime", Time::realtimeSinceStartup()}};
    });
    StateDump::add("prefs", [] { return Json(Prefs::entries()); });
    StateDump::add("perf", [] {
        return Json{{"fps", FrameStats::fps()},
                    {"frameTimeP99", FrameStats::frameTimeP99Ms()},
                    {"shown", FrameStats::shown()}};
    });
}

void GameHost::startFirstScene() {
    // An empty option selects the normal start scene. A failed load is logged and not returned, so
    // the caller goes on to its loop or script either way.
    std::string scene = options_.scene.empty() ? firstScene : options_.scene;
    if (!engine_.scenes().loadNow(scene))
        Log::error("starting without a scene: '{}' could not be loaded", scene);
}

// Handles the sound half of the pause; runWindow() does the other half by running no frames while
// the window lacks focus.
void GameHost::onFocusChanged(bool focused) {
    // A phone game stops while it is in the background: no frames, no sound.
    if (focused)
        AudioDevice::resumeAll();
    else
        AudioDevice::pauseAll();
}

// Returns 0 for success, 1 when a script or an output file failed, and 2 when a map transfer or
// the requested map was refused.
int GameHost::run() {
    // Both transfers return before a scene is loaded. They can use the data directory because the
    // constructor has already set it.
    if (options_.exportMap) {
        MapTransfer::Result done =
            MapTransfer::exportMap(options_.exportMap->first, options_.exportMap->second);
        std::cout << (done.ok() ? fmt::format("exported map {}\n", done.id)
                                : "--export-map: " + done.error() + "\n");
        return done.ok() ? 0 : 2;
    }
    if (!options_.importMap.empty()) {
        MapTransfer::Result done = MapTransfer::importMap(options_.importMap);
        std::cout << (done.ok() ? fmt::format("imported as map {}\n", done.id)
                                : "--import-map: " + done.error() + "\n");
        return done.ok() ? 0 : 2;
    }
    if (options_.map) {
        // An empty answer means the map can be played. Asking before the scene loads turns a
        // refusal into an error line and an exit code, without starting the game.
        std::string refused = MapPlay::whyNotPlayable(*options_.map);
        if (!refused.empty()) {
            std::cerr << "--map " << *options_.map << ": " << refused << "\n";
            return 2;
        }
        // The choice has to be made before startFirstScene(), so that it is known when the scene
        // starts.
        MapPlay::select(*options_.map);
    }
    startFirstScene();
    int code = 0;
    if (!options_.script.empty()) {
        // The runner calls back into this host to advance frames, so the script alone decides how
        // many run; --frames and the signal flag are not consulted on this path.
        ScriptRunner runner(*this, std::cout);
        code = runner.runFile(options_.script);
    } else {
        // Installed for the two interactive loops and not for scripts, which do not test the flag.
        std::signal(SIGINT, onInterrupt);
        std::signal(SIGTERM, onInterrupt);
        if (!options_.headless) {
            code = runWindow();
        } else {
            // Runs without any delay between frames. With --frames 3 the loop runs for n = 0, 1
            // and 2; without the option it goes on until a signal arrives.
            for (int n = 0; !interrupted && (!options_.frames || n < *options_.frames); ++n)
                advanceFrame();
        }
    }
    // Both output files are attempted even if the script or the other file failed. A failure sets
    // the code to 1, and a success leaves an earlier failure code as it was.
    if (!options_.exportGif.empty() && !exportGif()) code = 1;
    // Encoding the GIF does not distort these figures, since the timing ends with the last
    // frameEnd().
    if (!options_.timing.empty() && !timing_.write(options_.timing)) {
        std::cerr << "--timing: cannot write " << options_.timing << "\n";
        code = 1;
    }
    return code;
}

bool GameHost::exportGif() {
    std::shared_ptr<const ReplayRecording> recording = ReplayRecorder::last();
    // A recording without steps counts as no attempt, so the exporter is not asked to pick a
    // stretch from nothing.
    if (!recording || recording->stepCount() == 0) {
        std::cerr << "--export-gif: no attempt was recorded\n";
        return false;
    }
    std::vector<std::uint8_t> bytes =
        ReplayExporter::gif(recording, ReplayExporter::defaultStretch(*recording), ReplayShotView{});
    // An encoder result without bytes is reported like a failed write, and no file is written for
    // it.
    if (bytes.empty() || !writeFileAtomically(options_.exportGif, bytes)) {
        std::cerr << "--export-gif: cannot write " << options_.exportGif << "\n";
        return false;
    }
    return true;
}

int GameHost::runWindow() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int n = 0; !interrupted && (!options_.frames || n < *options_.frames); ++n) {
        // Closing the window ends the loop before another frame is simulated.
        if (!pollEvents()) break;
        if (!renderer_->window().hasFocus()) {
            // Sleeps until an event arrives or 100 ms have passed, which keeps a background game
            // from spinning. The null pointer leaves the event in the queue for the next
            // pollEvents().
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the measurement keeps the time spent in the background out of the next
            // step; otherwise the game would receive it all as one huge delta.
            last = SDL_GetPerformanceCounter();
            // Cancels the loop's own increment, so --frames counts frames that really ran. At n =
            // 5 it becomes 4 here and 5 again at the next test.
            --n;
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float realDelta = float(double(now - last) / frequency);
        timing_.frameBegin();
        frame(realDelta);
        last = now;
        draw();
        // Called before the delay below, so the wait for the next frame is not counted as work.
        timing_.frameEnd(realDelta);
        // The renderer presents with vsync where it can; this keeps a software renderer near 60 frames too.
        double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        // A frame that took 10 ms leaves about 6.67 ms, which the cast cuts to 6. Rounding down
        // avoids asking for more than the rest of the frame.
        if (spent < fixedFrame) SDL_Delay(Uint32((fixedFrame - spent) * 1000));
    }
    return 0;
}

bool GameHost::pollEvents() {
    SDL_Event event;
    Window& window = renderer_->window();
    auto toCanvas = [&window](Vector2 p) { return window.windowToCanvas(p); };
    while (SDL_PollEvent(&event)) {
        // The queue is still drained after a quit event, and the flag is not cleared again, so
        // later calls report the quit too.
        if (event.type == SDL_QUIT) quit_ = true;
        window.handleEvent(event);
        Input::processSdlEvent(event, toCanvas);
    }
    return !quit_;
}

// Events are polled or injected before this is called. beginFrame() has to come before the
// engine's frame, so that game code sees the input gathered for this frame.
void GameHost::frame(float realDelta) {
    FrameStats::record(realDelta);
    renderer_->window().applyDisplayMode();
    Input::beginFrame();
    engine_.frame(realDelta);
}

void GameHost::draw() { renderer_->renderFrame(engine_.scenes().loaded()); }

void GameHost::advanceFrame() {
    timing_.frameBegin();
    if (!options_.headless) pollEvents();
    // The step is fixed even when a script runs in a window, so the simulated time per frame does
    // not depend on the machine's speed.
    frame(fixedFrame);
    if (!options_.headless) draw();
    timing_.frameEnd(fixedFrame);
}

void GameHost::drawFrameRate(Canvas2D& canvas) {
    std::string text =
        fmt::format("{} FPS   99%: {:.1f} ms", FrameStats::fps(), FrameStats::frameTimeP99Ms());
    // The bottom-left corner is free on every screen.
    constexpr Rect box{8, 1080 - 52, 400, 44};
    // The box covers y 1028 to 1072 on a canvas 1080 high, which leaves the same margin of 8 below
    // it as on its left. The text is inset by 12 on each side.
    canvas.fillRect(box, Color{0, 0, 0, 0.55f});
    TextDraw draw;
    draw.text = text;
    draw.rect = {box.x + 12, box.y, box.width - 24, box.height};
    draw.fontSize = 28;
    draw.color = Color::white();
    draw.align = TextAlign::Left;
    draw.bold = true;
    canvas.drawText(draw);
}

bool GameHost::key(std::string_view name, bool down) {
    std::optional<Key> key = keyFromName(name);
    // An unknown name injects nothing, and false lets the caller report it.
    if (!key) return false;
    Input::injectKey(*key, down);
    return true;
}

void GameHost::type(std::string_view text) { Input::injectText(text); }

bool GameHost::touch(std::string_view phase, Vector2 position) {
    if (phase == "began")
        Input::injectTouch(TouchPhase::Began, position);
    else if (phase == "moved")
        Input::injectTouch(TouchPhase::Moved, position);
    else if (phase == "ended")
        Input::injectTouch(TouchPhase::Ended, position);
    else
        return false;
    return true;
}

bool GameHost::mouse(std::string_view phase, Vector2 position) {
    // The pointer moves first, so a button change happens with the pointer already in place. The
    // "move" phase needs nothing further.
    Input::injectMouseMove(position);
    if (phase == "down")
        Input::injectMouseButton(0, true, position);
    else if (phase == "up")
        Input::injectMouseButton(0, false, position);
    else if (phase != "move")
        return false;
    return true;
}

void GameHost::scroll(float delta) { Input::injectScroll({0, delta}); }

// Press and release fall in two separate frames, so code that looks at the button once per frame
// sees it held. Both frames are advanced here, and callers need not add one.
void GameHost::click(Vector2 position) {
    Input::injectMouseMove(position);
    Input::injectMouseButton(0, true, position);
    advanceFrame();
    Input::injectMouseButton(0, false, position);
    advanceFrame();
}

namespace {
// The active scene first: a node of the current screen wins over one of the process-wide objects.
template <typename Find> std::optional<Vector2> centreOf(SceneManager& scenes, Find find) {
    std::vector<Scene*> loaded = scenes.loaded();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        UISystem* ui = (*it)->findSystem<UISystem>();
        // Scenes without a UI system are skipped. The first widget that the given function accepts
        // ends the search, and its centre is returned.
        if (UIWidget* widget = ui ? find(*ui) : nullptr) return widget->screenRect().center();
    }
    return std::nullopt;
}
} // namespace

std::optional<Vector2> GameHost::nodeCenter(std::string_view path) {
    return centreOf(engine_.scenes(), [&](UISystem& ui) {
        UIWidget* widget = ui.find(path);
        // An inactive node counts as not found, so a hidden node in one scene does not keep the
        // search from going on to the next.
        return widget && widget->gameObject().activeInHierarchy() ? widget : nullptr;
    });
}

std::optional<Vector2> GameHost::textCenter(std::string_view text) {
    return centreOf(engine_.scenes(), [&](UISystem& ui) { return ui.findVisibleByText(text); });
}

bool GameHost::setReplayTime(double seconds) {
    // The player may not exist or may have no replay open, and both cases are refused before it is
    // used.
    if (!ReplayPlayer::instance || !ReplayPlayer::instance->isOpen()) return false;
    ReplayPlayer::instance->setTime(float(seconds));
    return true;
}

bool GameHost::screenshot(const std::string& file) {
    // Renders afresh because headless frames are not drawn as they run. The simulation does not
    // move, so the picture shows the state after the last frame, and capture() has to follow this
    // call.
    renderer_->renderFrame(engine_.scenes().loaded(), true);
    Image image = renderer_->capture();
    return !image.empty() && savePng(image, file);
}

} // namespace sd
