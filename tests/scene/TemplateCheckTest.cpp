/*
 * Feeds templates and scenes with mistakes in them to the content checker, and pins down which
 * warning comes out and what is built all the same. Checking happens while JSON enters through
 * Resources::add, Resources::load or a scene load, so a LogCapture has to exist before that call
 * to see the warnings; instantiate then builds from the checked result. The last test covers the
 * one loop that checking on entry cannot see, which is caught while building. Templates live in a
 * shared cache, so the fixture empties it around each test, and tests that move the content root
 * put it back themselves.
 */
#include "engine/scene/TemplateCheck.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

using namespace sd;

namespace {

// The gap between 0 and 3 matters: a bare 1 lies inside the range but names no enumerator, so the
// checker must refuse it, while 3 reads as Angry.
enum class Mood { Calm = 0, Angry = 3 };
SD_ENUM_NAMES(Mood, Calm, Angry)

struct Limits {
    int hp = 10;
    // A struct inside a component is checked with its own field list, so a stray key is reported
    // at its nested path, as in /components/0/limits/hpp.
    static void reflect(Fields<Limits>& f) { f.field("hp", &Limits::hp); }
};

// Target of nearly all the mistakes, with fields of different kinds so that each kind's refusal
// can be provoked. For instance, 2.5 does not fit the int count and 1e300 does not fit the float
// level. The defaults matter too: a refused value must leave them standing.
struct Gauge : Component {
    float level = 1;
    int count = 0;
    Mood mood = Mood::Calm;
    LayerMask mask;
    Limits limits;
    std::vector<int> ids;
    TemplateRef next;
    static void reflect(Fields<Gauge>& f) {
        f.field("level", &Gauge::level)
            .field("count", &Gauge::count)
            .field("mood", &Gauge::mood)
            .field("mask", &Gauge::mask)
            .field("limits", &Gauge::limits)
            .field("ids", &Gauge::ids)
            .field("next", &Gauge::next);
    }
};
SD_COMPONENT(Gauge);

constexpr int layerA = 20, layerB = 21;
// Defining the names in a static initialiser makes them known before any test runs; the bool
// exists just to trigger the calls. "CheckZ" must stay undefined in this program, because the
// mistakes table uses it as the unknown layer.
[[maybe_unused]] const bool layersNamed =
    Layers::define(layerA, "CheckA") && Layers::define(layerB, "CheckB");

class TemplateChecks : public ::testing::Test {
protected:
    // The base is added after clearing, or it would be dropped again. Its Gauge and its child Head
    // are what the derived templates below override, and names such as "Hed" are wrong because
    // Head is the one child it has.
    void SetUp() override {
        Resources::clearCache();
        Resources::add("Test/Base", Json::parse(R"({"name": "Base", "components": [{"type": "Gauge"}],
                                                    "children": [{"name": "Head"}]})"));
    }
    void TearDown() override { Resources::clearCache(); }

    // Wraps one component in a nameless template, builds it and hands back the live component. The
    // JSON must describe a Gauge, since the lookup result is dereferenced as it is. Repeated calls
    // reuse the name Test/Read.
    Gauge& gaugeOf(const Json& component) {
        GameObject* object =
            instantiate(Resources::add("Test/Read", Json{{"components", Json::array({component})}}));
        return *object->getComponent<Gauge>();
    }

    // GoogleTest makes a new fixture for each test, so the engine is constructed before SetUp and
    // outlives TearDown.
    Engine engine;
};

// One faulty template and its warning. The path in the warning leads from the top of the JSON to
// the fault, counting array entries from 0: a bad second component type is at /components/1/type.
// A misspelt key ends the path itself, while an unmatched child is reported at the child's own
// entry.
struct Mistake {
    const char* json;
    const char* warning; // the one line expected, from the file name on
};

// clang-format off
const Mistake mistakes[] = {
    {R"({"name": "A", "postion": [1, 2, 0]})", "Test/Mistake /postion: unknown key 'postion' of node 'A'"},
    {R"({"components": [{"type": "Gauge", "levle": 3}]})", "Test/Mistake /components/0/levle: unknown field 'levle' of Gauge"},
    {R"({"components": [{"type": "Gauge"}, {"type": "Gage"}]})", "Test/Mistake /components/1/type: unknown component type 'Gage'"},
    {R"({"base": "Test/Base", "children": [{"name": "Hed", "position": [0, 1]}]})", "Test/Mistake /children/0: child 'Hed' matches no child"},
    {R"({"template": "Test/Base", "children": [{"name": "Head", "children": [{"name": "Eye"}]}]})", "Test/Mistake /children/0/children/0: child 'Eye' matches no child"},
    {R"({"base": "Test/Base", "components": [{"type": "Gauge", "level": "high"}]})", "Test/Mistake /components/0/level: expected a number"},
    {R"({"name": ["A"]})", "Test/Mistake /name: expected a string"},
    {R"({"children": {"name": "B"}})", "Test/Mistake /children: expected an array"},
    {R"({"children": [3]})", "Test/Mistake /children/0: a child must be a JSON object"},
    {R"({"components": [{"type": ["Gauge"]}]})", "Test/Mistake /components/0: a component must be an object with a \"type\""},
    {R"({"components": [{"type": "Gauge", "limits": {"hp": 1, "hpp": 2}}]})", "Test/Mistake /components/0/limits/hpp: unknown field 'hpp'"},
    {R"({"components": [{"type": "Gauge", "ids": [1, "two"]}]})", "Test/Mistake /components/0/ids/1: expected a number"},
    {R"({"components": [{"type": "Gauge", "count": 2.5}]})", "Test/Mistake /components/0/count: number 2.5 does not fit"},
    {R"({"components": [{"type": "Gauge", "level": 1e300}]})", "Test/Mistake /components/0/level: number 1e+300 does not fit"},
    {R"({"components": [{"type": "Gauge", "mood": "Furious"}]})", "Test/Mistake /components/0/mood: unknown Mood 'Furious' (one of Calm, Angry)"},
    {R"({"components": [{"type": "Gauge", "mood": 1}]})", "Test/Mistake /components/0/mood: expected a Mood"},
    {R"({"layer": "CheckZ"})", "Test/Mistake /layer: unknown layer 'CheckZ'"},
    {R"({"layer": 32})", "Test/Mistake /layer: layer 32 is outside 0 to 31"},
    {R"({"components": [{"type": "Gauge", "mask": {"allBut": ["CheckZ"]}}]})", "Test/Mistake /components/0/mask: unknown layer 'CheckZ'"},
    {R"({"components": [{"type": "Gauge", "next": "Test/Nowhere"}]})", "Test/Mistake /components/0/next: no template 'Test/Nowhere'"},
    {R"({"children": [{"name": "C", "template": "Test/Nowhere"}]})", "Test/Mistake /children/0/template: no usable template 'Test/Nowhere'"},
    {R"({"base": "Test/Base", "components": [{"type": "Gauge", "enabled": "no"}]})", "Test/Mistake /components/0/enabled: expected true or false"},
    {R"({"components": [{"type": "Gauge", "remove": true}]})", "Test/Mistake /components/0/remove: '' has no Gauge to remove"},
};
// clang-format on

TEST_F(TemplateChecks, EachMistakeGivesOneWarningWithFileAndPathAndTheRestStillBuilds) {
    for (const Mistake& m : mistakes) {
        LogCapture log;
        // Every row uses the same template name, so the expected texts can all start alike; adding
        // replaces the row before.
        const Template& t = Resources::add("Test/Mistake", Json::parse(m.json));
        std::vector<std::string> warnings = log.warnings();
        // An ASSERT, because the next line reads warnings[0] and an empty list must not get that
        // far.
        ASSERT_EQ(warnings.size(), 1u) << m.json << "\n" << ::testing::PrintToString(warnings);
        // rfind with start 0 can match at the very beginning only, so this is a "starts with"
        // test. The log line may go on after the expected text, for example with a hint.
        EXPECT_EQ(warnings[0].rfind(m.warning, 0), 0u) << warnings[0];
        // Drops the warning from checking, so that the count after instantiate covers the build
        // alone.
        log.clear();
        EXPECT_NE(instantiate(t), nullptr) << m.json;
        EXPECT_EQ(log.warnings().size(), 0u) << m.json << ": building warned again";
    }
}

TEST_F(TemplateChecks, RefusedValuesLeaveTheirFieldsAtTheDefaultAndGoodOnesRead) {
    LogCapture log;
    // One component mixes bad and good values: "high" must leave level at 1 without stopping count
    // from reading 4.
    Gauge& g = gaugeOf(Json::parse(R"({"type": "Gauge", "level": "high", "count": 4, "ids": [1, "x"]})"));
    EXPECT_FLOAT_EQ(g.level, 1);
    EXPECT_EQ(g.count, 4);
    EXPECT_TRUE(g.ids.empty()) << "a list with a bad element is refused whole";
}

TEST_F(TemplateChecks, EnumerationsAndLayersReadByNameOrNumber) {
    LogCapture log;
    EXPECT_EQ(gaugeOf({{"type", "Gauge"}, {"mood", "Angry"}}).mood, Mood::Angry);
    EXPECT_EQ(gaugeOf({{"type", "Gauge"}, {"mood", 3}}).mood, Mood::Angry);

    // A mask has one bit per layer, so layers 20 and 21 give 0x100000 and 0x200000, and both
    // together 0x300000. The "allBut" form inverts: all but CheckA is 0xFFEFFFFF. The number -1 is
    // accepted as all 32 bits set.
    const std::uint32_t a = 1u << layerA, b = 1u << layerB;
    const std::pair<Json, std::uint32_t> masks[] = {
        {"CheckA", a},
        {Json::array({"CheckA", "CheckB"}), a | b},
        {Json{{"allBut", {"CheckA"}}}, ~a},
        {Json(a | b), a | b},
        {Json(-1), 0xFFFFFFFFu},
    };
    for (const auto& [written, bits] : masks)
        EXPECT_EQ(gaugeOf({{"type", "Gauge"}, {"mask", written}}).mask.bits, bits) << written;

    for (const Json& layer : {Json("CheckB"), Json(layerB)}) {
        GameObject* o = instantiate(Resources::add("Test/Layer", Json{{"layer", layer}}));
        EXPECT_EQ(o->layer(), layerB) << layer;
    }
    // The capture has been open since the first reading, so this holds for all the accepted
    // spellings above.
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
}

TEST_F(TemplateChecks, NewChildrenAddToTheBaseWithoutAWarning) {
    LogCapture log;
    // Head is matched by name and has its position overridden. Hat has no counterpart in the base,
    // and "new" declares that as intended; without it the checker would warn that the child
    // matches no child.
    const Template& t = Resources::add("Test/Added", Json::parse(R"({"base": "Test/Base",
        "children": [{"name": "Head", "position": [0, 2]}, {"name": "Hat", "new": true}]})"));
    GameObject* o = instantiate(t);
    EXPECT_TRUE(log.warnings().empty()) << ::testing::PrintToString(log.warnings());
    EXPECT_FLOAT_EQ(o->transform().find("Head")->localPosition().y, 2);
    EXPECT_NE(o->transform().find("Hat"), nullptr);
}

TEST_F(TemplateChecks, ScenesAreCheckedOnLoadAndTheirGoodObjectsBuilt) {
    LogCapture log;
    setContentRoot(SD_TEST_DATA "/content");
    EXPECT_TRUE(engine.scenes().loadNow("mistaken"));
    // Restored straight after the load, before the ASSERT below can leave the test early, so later
    // tests find the normal content again.
    setContentRoot(SD_CONTENT_DIR);
    std::vector<std::string> warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 3u) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(log.contains("scenes/mistaken.json /camera: unknown key 'camera' of a scene file"));
    EXPECT_TRUE(log.contains("scenes/mistaken.json /objects/0/colour: unknown key 'colour'"));
    EXPECT_TRUE(log.contains("scenes/mistaken.json /objects/1: an object must be a JSON object; skipped"));
    EXPECT_EQ(engine.scenes().active().rootObjects().size(), 2u);
}

TEST_F(TemplateChecks, TemplatesInsideThemselvesAreRefusedAndTheirHoldersBuild) {
    setContentRoot(SD_TEST_DATA "/content");
    for (const char* path : {"Test/SelfChild", "Test/ChainA", "Test/ChainB"}) {
        // Clearing for each path makes ChainB load afresh instead of depending on what loading
        // ChainA left in the cache.
        Resources::clearCache();
        LogCapture log;
        EXPECT_EQ(Resources::load(path), nullptr) << path;
        EXPECT_TRUE(log.contains("names itself as its own base or child template")) << path;
    }
    Resources::clearCache();
    LogCapture log;
    // A refused template does not take its holder down: the holder loads with a warning at the
    // child's "template" key, and it still builds with two children.
    const Template* holder = Resources::load("Test/HoldsLoop");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(
        log.contains("Test/HoldsLoop.json /children/0/template: no usable template 'Test/SelfChild'"));
    GameObject* built = instantiate(*holder);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->transform().childCount(), 2);
    setContentRoot(SD_CONTENT_DIR);
}

TEST_F(TemplateChecks, TemplatesAddedInCodeCannotNestThemselvesEither) {
    // A checked template cannot name itself; replacing a cached one afterwards still could.
    Resources::add("Test/Outer",
                   Json::parse(R"({"name": "Outer", "children": [{"template": "Test/Base"}]})"));
    // The order makes the loop possible. Outer was checked while Base was still the plain one from
    // SetUp; now Base is replaced by one that holds Outer, and the circle closes between two
    // cached entries that were each acceptable when added.
    Resources::add("Test/Base", Json::parse(R"({"name": "Base", "children": [{"template": "Test/Outer"}]})"));
    LogCapture log;
    GameObject* built = instantiate(*Resources::load("Test/Outer"));
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log.contains("template 'Test/Outer' is inside itself"));
    EXPECT_EQ(built->transform().childCount(), 1) << "Base is built, the Outer inside it is not";
}

} // namespace
