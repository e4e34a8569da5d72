#pragma once

#include "app/lib/Options.h"
#include "app/lib/ScriptRunner.h"
#include "engine/scene/Engine.h"

namespace sd {

// Owns the engine for one run of the program and drives its frames, in a window or headless.
class GameHost final : public ScriptHost {
public:
    explicit GameHost(Options options);
    ~GameHost() override;

    int run();

    void advanceFrame() override;
    bool key(std::string_view name, bool down) override;
    bool touch(std::string_view phase, Vector2 position) override;
    void click(Vector2 position) override;
    std::optional<Vector2> nodeCenter(std::string_view path) override;
    std::optional<Vector2> textCenter(std::string_view text) override;
    bool screenshot(const std::string& file) override;

private:
    void setUpPlatform();
    void registerStateDump();
    void startFirstScene();

    Options options_;
    Engine engine_;
};

} // namespace sd
