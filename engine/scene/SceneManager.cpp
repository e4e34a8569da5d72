/*
 * Reads scene files, builds their root objects a few at a time into a scene of their own, then
 * swaps that scene in for the active one. loadAsync only reads the file and queues the load;
 * advanceLoading does the building and has to be called until the last root is built, when
 * activate makes the swap. The SceneLoad returned to the caller is the same object the pending
 * load updates, so progress shows up there.
 */
#include "engine/scene/SceneManager.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace sd {
namespace {

std::filesystem::path sceneFile(const std::string& resolved) {
    return contentPath("scenes/" + resolved + ".json");
}

std::optional<Json> readSceneObjects(const std::string& resolved) {
    if (!std::filesystem::exists(sceneFile(resolved))) {
        Log::error("scene not found: {}", resolved);
        return std::nullopt;
    }
    std::optional<Json> j = readJsonFile(sceneFile(resolved));
    if (!j || !j->is_object() || !j->value("objects", Json()).is_array()) {
        Log::error("scene {} is not a valid scene file", resolved);
        return std::nullopt;
    }
    TemplateCheck("scenes/" + resolved + ".json").scene(*j);
    return (*j)["objects"];
}

} // namespace

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("untitled")) {}

SceneManager::~SceneManager() { unloadAll(); }

std::string SceneManager::resolveName(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

bool SceneManager::sceneExists(std::string_view name) {
    return std::filesystem::exists(sceneFile(resolveName(name)));
}

// An unreadable scene yields a load marked both done and failed, and leaves an earlier pending
// load in place.
std::shared_ptr<const SceneLoad> SceneManager::loadAsync(std::string_view name, int rootsPerFrame) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = resolveName(name);
    std::optional<Json> objects = readSceneObjects(load->name_);
    if (!objects) {
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    pending_ = std::make_unique<Pending>();
    pending_->load = load;
    pending_->scene = std::make_unique<Scene>(load->name_);
    pending_->objects = std::move(*objects);
    // At least one root per call, since with zero the load would never end.
    pending_->rootsPerFrame = std::max(1, rootsPerFrame);
    return load;
}

bool SceneManager::loadNow(std::string_view name) {
    // The huge root count lets a single advanceLoading call build everything and activate.
    auto load = loadAsync(name, 1 << 30);
    if (load->failed()) return false;
    advanceLoading();
    return true;
}

Scene& SceneManager::resetActive(std::string name) {
    active_.reset();
    active_ = std::make_unique<Scene>(std::move(name));
    return *active_;
}

void SceneManager::advanceLoading() {
    if (!pending_) return;
    Pending& p = *pending_;
    std::size_t total = p.objects.size();
    for (int built = 0; built < p.rootsPerFrame && p.next < total; ++built, ++p.next) {
        // On the heap because reference fixups keep the context's address until activate runs
        // them, while the roots vector may grow and move its entries.
        auto ctx = std::make_unique<LoadContext>();
        ctx->where = "scene " + p.load->name_;
        GameObject* root = buildDeferred(p.objects[p.next], *p.scene, nullptr, *ctx);
        if (root) p.roots.emplace_back(root, std::move(ctx));
    }
    // With 10 objects and 4 per call, progress goes 0.36, 0.72, then 0.9, and activate sets 1 in
    // that third call. An empty scene activates on its first call.
    p.load->progress_ = total == 0 ? 0.9f : 0.9f * float(p.next) / float(total);
    if (p.next >= total) activate(p);
}

void SceneManager::activate(Pending& p) {
    // Holding the pending load locally keeps p alive to the end, and leaves pending_ free for a
    // load requested by a waking object or a hook.
    std::unique_ptr<Pending> done = std::move(pending_);
    active_.reset(); // the old scene's objects get onDisable/onDestroy before the new ones wake
    active_ = std::move(p.scene);
    for (auto& [root, ctx] : p.roots)
        finishBuild(*root, *ctx);
    p.load->progress_ = 1;
    p.load->done_ = true;
    Log::info("scene loaded: {}", active_->name());
    for (auto& hook : loadedHooks_)
        hook(*active_);
}

GameObject* SceneManager::findActiveObject(std::string_view name) const {
    for (Scene* s : loaded()) {
        for (GameObject* root : s->rootObjects()) {
            if (root->name() == name && root->activeInHierarchy()) return root;
        }
        if (GameObject* o = s->findObject(name); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

void SceneManager::unloadAll() {
    pending_.reset();
    active_.reset();
    // reset() nulls the pointer before deleting the scene, so persistentIfAlive answers null
    // during this teardown.
    persistent_.reset();
    active_ = std::make_unique<Scene>("untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

} // namespace sd
