#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sd {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is really destroyed.
struct LifeBlock {
    Object* object = nullptr;
};
} // namespace detail

// Base of everything that lives in a scene (game objects and components): a name, a process-unique id,
// and the life block that lets a Ref see the object's destruction.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<detail::LifeBlock>& life() const { return life_; }

    // The live object with this id, or null.
    static Object* findById(std::uint64_t id);

private:
    std::string name_;
    std::uint64_t instanceId_;
    std::shared_ptr<detail::LifeBlock> life_;
};

// A reference to a game object or component that reads as empty once its target has been destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<detail::LifeBlock> life_;
};

} // namespace sd
