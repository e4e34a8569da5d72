#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

// Progress of a background scene load: 0 → 0.9 while the objects are built over several frames, 1 once the
// new scene has replaced the old one.
class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// The active scene, the process-wide scene of objects that survive loads, and scene loading.
// Scene files are content/scenes/<name>.json: {"objects": [template nodes...]}.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Null while the process-wide scene is being torn down (its objects' onDestroy may ask).
    Scene* persistentIfAlive() { return persistent_.get(); }
    // Process-wide scene first, then the active one: the order in which frames visit them.
    std::vector<Scene*> loaded() const { return {persistent_.get(), active_.get()}; }

    // "Menu" and "menu" name the same scene, as do "GamePlay" and "gameplay".
    static std::string resolveName(std::string_view name);
    static bool sceneExists(std::string_view name);

    // Starts loading; objects are built a few roots per frame; a newer request replaces a pending one.
    std::shared_ptr<const SceneLoad> loadAsync(std::string_view name, int rootsPerFrame = 4);
    // Loads and activates at once. False (current scene kept) when the scene file is missing or invalid.
    bool loadNow(std::string_view name);
    // Replaces the active scene by an empty one (tests, tools).
    Scene& resetActive(std::string name = "untitled");
    bool isLoading() const { return pending_ != nullptr; }
    void advanceLoading();

    GameObject* findActiveObject(std::string_view name) const;
    void addSceneLoadedHook(std::function<void(Scene&)> hook) { loadedHooks_.push_back(std::move(hook)); }
    void unloadAll();

private:
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        Json objects;
        std::size_t next = 0;
        int rootsPerFrame = 4;
        std::vector<std::pair<GameObject*, std::unique_ptr<LoadContext>>> roots;
    };
    void activate(Pending& pending);

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Pending> pending_;
    std::vector<std::function<void(Scene&)>> loadedHooks_;
};

} // namespace sd
