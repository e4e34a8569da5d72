#pragma once

#include "engine/scene/GameObject.h"

namespace sd {

// The "first live instance wins" rule: the first object takes `instance` (and, when `persistent`, moves
// to the process-wide scene); a later duplicate destroys its own game object and returns false.
// Call from awake: `if (!claimSingleton(instance, *this, true)) return;`
template <typename T> bool claimSingleton(Ref<T>& instance, T& self, bool persistent = false) {
    if (instance && instance.get() != &self) {
        GameObject::destroy(self.gameObject());
        return false;
    }
    instance = Ref<T>(self);
    if (persistent) GameObject::dontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace sd
