/*
 * Builds objects from JSON templates and checks the result: field values, overrides of a base,
 * references between objects, refused input and copies of live objects. Templates enter a shared
 * cache through Resources::add, which the fixture clears around each test, and instantiate turns
 * them into objects. Most tests start from the small tree in baseDoll, whose Body component refers
 * to objects further down. Body also notes in awake what it could see at that moment, which makes
 * the order of building testable.
 */
#include "engine/scene/Template.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// The number is part of the format here: a variant below writes the mode as 1 and expects Angry.
enum class Mode { Calm = 0, Angry = 1 };

// Nested value inside Body. The doll gives hp alone, so label shows that a partly written struct
// is accepted.
struct Stats {
    int hp = 10;
    std::string label;
    static void reflect(Fields<Stats>& f) { f.field("hp", &Stats::hp).field("label", &Stats::label); }
};

struct Part : Component {
    float mass = 1;
    static void reflect(Fields<Part>& f) { f.field("mass", &Part::mass, "kilograms"); }
};

struct Body : Component {
    // The default doubles as evidence: after the refused value "fast", force must still be 5.
    float force = 5;
    Mode mode = Mode::Calm;
    Color tint;
    Vector3 offset;
    std::vector<int> ids;
    Stats stats;
    Ref<GameObject> head;
    Ref<Part> hipPart;
    TemplateRef next;
    // Tells three cases apart: -1 means awake has not run, -2 that it ran with hipPart unset, and
    // any other value is the mass it read through the reference.
    float massSeenInAwake = -1;

    static void reflect(Fields<Body>& f) {
        f.field("force", &Body::force)
            .field("mode", &Body::mode)
            .field("tint", &Body::tint)
            .field("offset", &Body::offset)
            .field("ids", &Body::ids)
            .field("stats", &Body::stats)
            .field("head", &Body::head)
            .field("hipPart", &Body::hipPart)
            .field("next", &Body::next);
    }
    // Reads through the reference on purpose of order: if references were resolved after awake,
    // this would store -2 and not the 4 that Hip's Part has in the doll.
    void awake() override { massSeenInAwake = hipPart ? hipPart->mass : -2; }
};

struct Armoured : Body {
    int armour = 0;
    // inherit brings in Body's field list, so a template can set "force" on an Armoured next to
    // its own "armour".
    static void reflect(Fields<Armoured>& f) { f.inherit<Body>().field("armour", &Armoured::armour); }
};

// Templates name components by these registered type names; a name that is not registered, such as
// "Nope" below, is skipped with a log line.
SD_COMPONENT(Part);
SD_COMPONENT(Body);
SD_COMPONENT(Armoured);

// References are written as paths from the doll's root, so Head is "Hip/Head". The reference for
// hipPart names an object too, and resolves to the Part on it. Positions are relative to the
// parent.
Json baseDoll() {
    return Json::parse(R"({
      "name": "Doll",
      "components": [{"type": "Body", "force": 7, "tint": "#FF0000", "head": {"ref": "Hip/Head"},
                      "hipPart": {"ref": "Hip"}, "ids": [1, 2], "stats": {"hp": 3}}],
      "children": [{"name": "Hip", "position": [0, 1, 0], "components": [{"type": "Part", "mass": 4}],
                    "children": [{"name": "Head", "position": [0, 2, 0]}]}]
    })");
}

class Templates : public ::testing::Test {
protected:
    void SetUp() override { Resources::clearCache(); }
    void TearDown() override { Resources::clearCache(); }
    Engine engine;
};

} // namespace

TEST_F(Templates, FieldsAndReferencesAreSetBeforeAwake) {
    GameObject* doll = instantiate(Resources::add("Test/Doll", baseDoll()));
    ASSERT_NE(doll, nullptr);
    Body* body = doll->getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->force, 7);
    // Six hex digits carry no alpha, which then comes out as 1.
    EXPECT_EQ(body->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(body->ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(body->stats.hp, 3);
    EXPECT_EQ(body->head.get(), &doll->transform().find("Hip/Head")->gameObject());
    EXPECT_FLOAT_EQ(body->massSeenInAwake, 4) << "references resolve before awake";
    // Local heights add up along the tree: root 0, Hip 1 and Head 2 give 3 in world space.
    EXPECT_EQ(body->head->transform().position(), Vector3(0, 3, 0));
}

TEST_F(Templates, BaseIsOverriddenFieldByFieldAndChildByName) {
    Resources::add("Test/Doll", baseDoll());
    // Mentions just what differs. Body gets a mode and keeps the base's force of 7; Hip is found
    // by name, so its Part goes from mass 4 to 9 while its child Head stays; Hat is marked "new"
    // because the base has no such child.
    Json variant = Json::parse(R"({
      "base": "Test/Doll", "name": "Doll3",
      "components": [{"type": "Body", "mode": 1}],
      "children": [{"name": "Hip", "components": [{"type": "Part", "mass": 9}]}, {"name": "Hat", "new": true}]
    })");
    GameObject* doll = instantiate(Resources::add("Test/Doll3", variant));
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->name(), "Doll3");
    Body* body = doll->getComponent<Body>();
    EXPECT_FLOAT_EQ(body->force, 7) << "kept from the base";
    EXPECT_EQ(body->mode, Mode::Angry);
    EXPECT_FLOAT_EQ(doll->transform().find("Hip")->gameObject().getComponent<Part>()->mass, 9);
    EXPECT_NE(doll->transform().find("Hip/Head"), nullptr);
    EXPECT_NE(doll->transform().find("Hat"), nullptr);
    // Two, not three: the variant's Hip was merged into the base's Hip, and Hat was added.
    EXPECT_EQ(doll->transform().childCount(), 2);
}

TEST_F(Templates, InheritedFieldsAndRemovedComponents) {
    Json j = Json::parse(R"({"name": "Tank", "components": [{"type": "Armoured", "force": 2, "armour": 5},
                              {"type": "Part"}]})");
    Resources::add("Test/Tank", j);
    // "remove" takes the base's Part away, matched by type. Armoured is not mentioned and so comes
    // through with its values unchanged.
    Json lighter = Json::parse(R"({"base": "Test/Tank", "components": [{"type": "Part", "remove": true}]})");
    GameObject* tank = instantiate(Resources::add("Test/Light", lighter));
    auto* armoured = tank->getComponent<Armoured>();
    ASSERT_NE(armoured, nullptr);
    EXPECT_FLOAT_EQ(armoured->force, 2);
    EXPECT_EQ(armoured->armour, 5);
    EXPECT_EQ(tank->getComponent<Part>(), nullptr);
}

TEST_F(Templates, BadValuesAndUnknownTypesAreSkippedWithALogLine) {
    // Opened before adding, so it collects messages from checking as well as from building; the
    // test does not fix which of the two steps reports a given fault.
    LogCapture log;
    Json j = Json::parse(R"({"name": "X", "components": [{"type": "Nope"}, {"type": "Body", "force": "fast",
                              "head": {"ref": "Missing"}, "tint": "#XYZ"}]})");
    GameObject* x = instantiate(Resources::add("Test/X", j));
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->getComponent<Body>()->force, 5);
    // A reference whose path finds nothing is left empty; the rest of the component is still
    // built.
    EXPECT_FALSE(x->getComponent<Body>()->head);
    EXPECT_TRUE(log.contains("unknown component type 'Nope'"));
    EXPECT_TRUE(log.contains("expected a number"));
    EXPECT_TRUE(log.contains("reference 'Missing' not found"));
    EXPECT_TRUE(log.contains("expected a colour"));
}

TEST_F(Templates, MissingAndSelfNamingBasesAreRefused) {
    LogCapture log;
    setContentRoot(SD_TEST_DATA "/content");
    // A missing template yields null and a log line, so callers have to test the pointer.
    EXPECT_EQ(Resources::load("Test/DoesNotExist"), nullptr);
    EXPECT_TRUE(log.contains("template not found"));
    EXPECT_EQ(Resources::load("Test/Loop"), nullptr) << "it could never finish building";
    EXPECT_TRUE(log.contains("names itself as its own base or child template"));
    setContentRoot(SD_CONTENT_DIR);
}

TEST_F(Templates, CloneCopiesLiveStateAndRetargetsInnerReferences) {
    GameObject* doll = instantiate(Resources::add("Test/Doll", baseDoll()));
    GameObject& outside = GameObject::create("Outside");
    Body* body = doll->getComponent<Body>();
    body->force = 42; // live change, not in the template
    body->next = TemplateRef{"Test/Doll"};
    doll->transform().setPosition({5, 0, 0});
    doll->transform().find("Hip")->gameObject().getComponent<Part>()->mass = 11;
    // This Part sits on the doll itself, apart from the one on Hip. It was never in the template,
    // so finding it on the copy shows that clone works from the live object.
    auto& extra = doll->addComponent<Part>();
    extra.mass = 2;
    body->hipPart = Ref<Part>(doll->transform().find("Hip")->gameObject().getComponent<Part>());
    Ref<GameObject> keepOutside(outside);

    // A reference outside the copied tree stays pointed at the same object.
    Json before = serialize(*doll);
    // The order counts: the JSON above was taken while head still pointed into the doll and so
    // holds a path, and from here on head points outside the tree.
    body->head = Ref<GameObject>(outside);

    GameObject* copy = clone(*doll);
    ASSERT_NE(copy, nullptr);
    Body* copied = copy->getComponent<Body>();
    EXPECT_FLOAT_EQ(copied->force, 42);
    EXPECT_EQ(copied->next.path, "Test/Doll");
    EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(copied->head.get(), &outside);
    // An inner reference must move to the matching object in the copy. Keeping the old pointer
    // would tie the copy to the original's Hip.
    EXPECT_EQ(copied->hipPart.get(), copy->transform().find("Hip")->gameObject().getComponent<Part>());
    EXPECT_NE(copied->hipPart.get(), body->hipPart.get());
    // 11 is the live mass; the template's 4 would show up here if clone had built from the
    // template.
    EXPECT_FLOAT_EQ(copied->hipPart->mass, 11);
    // Counts components on the copy's root alone, so Hip's Part is not included.
    EXPECT_EQ(copy->getComponents<Part>().size(), 1u);
    EXPECT_EQ(before["components"][0]["head"]["ref"], "Hip/Head");
}

TEST_F(Templates, NestedTemplateReferencesResolveFromTheirOwnRootThenTheOuterOne) {
    Resources::add("Test/Doll", baseDoll());
    // Star's overrides use paths written from the Stage: "Star/Hip" and "Spotlight". Looked up
    // from Star itself they find nothing, as Star has no child of either name, so the search has
    // to go on from the outer root.
    Json scene = Json::parse(R"({
      "name": "Stage",
      "children": [
        {"name": "Spotlight"},
        {"template": "Test/Doll", "name": "Star",
         "components": [{"type": "Body", "hipPart": {"ref": "Star/Hip"}, "head": {"ref": "Spotlight"}}]},
        {"name": "Fan", "components": [{"type": "Body", "head": {"ref": "Star/Hip/Head"}}]}
      ]
    })");
    LogCapture log;
    GameObject* stage = instantiate(Resources::add("Test/Stage", scene));
    ASSERT_NE(stage, nullptr);
    GameObject& star = stage->transform().find("Star")->gameObject();
    Body* body = star.getComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->hipPart.get(), star.transform().find("Hip")->gameObject().getComponent<Part>())
        << "a path written around the instance still finds its object";
    EXPECT_EQ(body->head.get(), &stage->transform().find("Spotlight")->gameObject()) << "an outer sibling";
    GameObject& fan = stage->transform().find("Fan")->gameObject();
    // Fan is a plain child of the Stage, and its path runs from there down into the Star instance.
    EXPECT_EQ(fan.getComponent<Body>()->head.get(), &star.transform().find("Hip/Head")->gameObject());
    // A miss at the inner root is not an error as long as an outer root finds the object, so
    // nothing may be logged for it.
    EXPECT_FALSE(log.contains("not found"));

    // The template's own reference ("Hip/Head", written relative to its root) points into this instance.
    Json own = Json::parse(R"({"name": "Stage2", "children": [{"template": "Test/Doll", "name": "Solo"}]})");
    GameObject* stage2 = instantiate(Resources::add("Test/Stage2", own));
    GameObject& solo = stage2->transform().find("Solo")->gameObject();
    // Seen from Stage2 the path would have to be "Solo/Hip/Head"; the short one works because Solo
    // is tried as the root first.
    EXPECT_EQ(solo.getComponent<Body>()->head.get(), &solo.transform().find("Hip/Head")->gameObject());
}
