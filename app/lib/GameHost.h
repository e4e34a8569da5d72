#pragma once

#include "app/lib/Options.h"
#include "app/lib/RunTiming.h"
#include "app/lib/ScriptRunner.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <memory>

namespace sd {

class Canvas2D;

// Owns the engine for one run of the program and drives its frames, in a window or headless.
// Headless frames are a fixed virtual 1/60 s and are drawn only when a screenshot asks for one.
class GameHost final : public ScriptHost {
public:
    explicit GameHost(Options options);
    ~GameHost() override;

    int run();
    // The figures --timing writes, so far.
    const RunTiming& timing() const { return timing_; }

    void advanceFrame() override;
    bool key(std::string_view name, bool down) override;
    bool touch(std::string_view phase, Vector2 position) override;
    void click(Vector2 position) override;
    bool mouse(std::string_view phase, Vector2 position) override;
    void scroll(float delta) override;
    void type(std::string_view text) override;
    std::optional<Vector2> nodeCenter(std::string_view path) override;
    std::optional<Vector2> textCenter(std::string_view text) override;
    bool screenshot(const std::string& file) override;
    bool setReplayTime(double seconds) override;

private:
    void setUpPlatform();
    void registerStateDump();
    void startFirstScene();
    // Passes window and input events on; false once the player closed the window.
    bool pollEvents();
    void frame(float realDelta);
    void draw();
    int runWindow();
    void onFocusChanged(bool focused);
    // --export-gif: false (with a line on stderr) when there is no attempt or the file cannot be written.
    bool exportGif();
    // Frames per second and the 99th-percentile frame time, bottom left (F3 and the settings show it).
    static void drawFrameRate(Canvas2D& canvas);

    Options options_;
    Engine engine_;
    std::unique_ptr<Renderer> renderer_;
    RunTiming timing_;
    bool quit_ = false;
};

} // namespace sd
