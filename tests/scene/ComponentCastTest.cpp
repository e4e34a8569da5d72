/*
 * Checks that looking a component up by type gives the same answer as a cast would, including base
 * classes and a class with two bases. Objects with the same set of types are built repeatedly, so
 * that answers remembered from one are tried on the next.
 */
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <utility>

using namespace sd;

namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Shape : Component {};
struct Round : Shape {};
// Component is the second base: the listener lies before it in the object.
struct Loud : Listener, Component {};
template <int N> struct Numbered : Component {};

// The fold adds the types in ascending order, so slot N of components() holds Numbered<N>. The
// lookup check below relies on that.
template <int... N> void addNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Numbered<N>>(), ...);
}
template <int... N> bool findsEachNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    return ((o.getComponent<Numbered<N>>() == o.components()[std::size_t(N)].get()) && ...);
}

} // namespace

TEST(ComponentLookup, FindsWhatACastFindsOnEveryObjectOfTheSameTypes) {
    Engine engine;
    // Asked twice over two objects: the second object's answers come from what the first ones learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int object = 0; object < 2; ++object) {
            GameObject& o = GameObject::create("o");
            auto& ball = o.addComponent<Round>();
            auto& loud = o.addComponent<Loud>();
            auto& plain = o.addComponent<Shape>();
            EXPECT_EQ(o.getComponent<Shape>(), &ball);
            EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{&ball, &plain}));
            // The cast moves the pointer to the Listener part, which has a different address from
            // the Component part. A lookup that skipped this adjustment would return the wrong
            // address.
            EXPECT_EQ(o.getComponent<Listener>(), static_cast<Listener*>(&loud));
            EXPECT_EQ(o.getComponent<Loud>(), &loud);
            EXPECT_EQ(o.getComponent<Numbered<0>>(), nullptr);
            EXPECT_EQ(plain.getComponent<Round>(), &ball);
        }
    }
}

TEST(ComponentLookup, KeepsEveryTypeApartAsMoreAreMet) {
    Engine engine;
    GameObject& o = GameObject::create("many");
    addNumbered(o, std::make_integer_sequence<int, 40>{});
    EXPECT_TRUE(findsEachNumbered(o, std::make_integer_sequence<int, 40>{}));
    // The second pass repeats the lookups once all forty types have been met.
    EXPECT_TRUE(findsEachNumbered(o, std::make_integer_sequence<int, 40>{}));
}
