/*
 * Exercises the UI system on a small menu tree: finding nodes by path, finding labels by their
 * text, dumping the visible nodes as JSON, and an immediate-mode button. Path search ignores
 * visibility, while text search and the dump leave out inactive and faded nodes; the menu holds
 * both kinds to show the difference. The immediate-mode button has no widget and appears through
 * draw calls, so its test alternates frames and draws.
 */
#include "engine/scene/StateDump.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

namespace {

struct Banner : Component, GuiHandler {
    int clicks = 0;
    // Runs during ui().draw(), so a click is counted by the draw that follows the release.
    void onGUI(Gui& gui) override {
        if (gui.button({1600, 20, 300, 150}, "promo")) ++clicks;
    }
};

// Menu
//   Play (button) / Caption "Play"
//   Options (inactive) / Caption "Options"
//   Shop / Caption "Dismount!" (faded out)
class UISystemTest : public UiFixture {
protected:
    UISystemTest() {
        auto& menu = widget("Menu", {1920, 1080});
        auto& play = widget("Play", {300, 100}, {0, 200}, &menu.transform());
        play.gameObject().addComponent<UIButton>();
        caption("Caption", "Play", play);
        auto& options = widget("Options", {300, 100}, {0, 0}, &menu.transform());
        caption("Caption", "Options", options);
        options.gameObject().setActive(false);
        auto& shop = widget("Shop", {300, 100}, {0, -200}, &menu.transform());
        caption("Caption", "Dismount!", shop).alpha = 0;
    }
    UILabel& caption(const char* name, const char* text, UIWidget& parent) {
        auto& l = widget<UILabel>(name, parent.size, {}, &parent.transform());
        l.text = text;
        return l;
    }
};

} // namespace

TEST_F(UISystemTest, FindsNodesByPath) {
    UIWidget* play = ui().find("Menu/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path(), "Menu/Play");
    EXPECT_EQ(ui().find("Menu/Play/Caption")->path(), "Menu/Play/Caption");
    EXPECT_NE(ui().find("Menu/Options"), nullptr) << "inactive nodes are found too";
    EXPECT_EQ(ui().find("Menu/Nope"), nullptr);
    EXPECT_EQ(ui().find("Nope/Play"), nullptr);
    EXPECT_EQ(ui().find(""), nullptr);
}

TEST_F(UISystemTest, FindsTheFirstVisibleLabelByText) {
    // Case is ignored. The text sits on the Caption, so that is the node returned, not the button
    // around it.
    UIWidget* play = ui().findVisibleByText("pLAY");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path(), "Menu/Play/Caption");
    EXPECT_EQ(ui().findVisibleByText("Options"), nullptr) << "inactive";
    EXPECT_EQ(ui().findVisibleByText("Dismount"), nullptr) << "faded out";

    ui().find("Menu/Shop/Caption")->alpha = 1;
    // Matches "Dismount!" without its exclamation mark, so the null above was due to the alpha.
    EXPECT_NE(ui().findVisibleByText("dismount"), nullptr);
}

TEST_F(UISystemTest, StateDumpListsVisibleNodesWithTextAndRect) {
    frame();
    Json dump = StateDump::collect()["ui"];
    ASSERT_TRUE(dump.is_array());
    std::vector<std::string> paths;
    for (const Json& node : dump)
        paths.push_back(node["path"]);
    // Parents come before their children. Shop is listed because only its caption is faded.
    EXPECT_EQ(paths, (std::vector<std::string>{"Menu", "Menu/Play", "Menu/Play/Caption", "Menu/Shop"}));
    EXPECT_EQ(dump[2]["text"], "Play");
    // UI y 200 is up, so the centre is at canvas 960, 540 - 200 = 340; taking off half of 300 x
    // 100 gives the corner 810, 290.
    EXPECT_EQ(dump[1]["rect"], Json::parse("[810.0, 290.0, 300.0, 100.0]"));
    EXPECT_FALSE(dump[1].contains("text"));
}

TEST_F(UISystemTest, ImmediateModeButtonReportsAClickAndKeepsTheTouch) {
    auto& banner = GameObject::create("Promotion").addComponent<Banner>();
    // Drawn first because the touch below is claimed in frame(), before the next draw, so the
    // button's rect must already be known.
    ui().draw(canvas);
    ASSERT_NE(canvas.sprite("promo"), nullptr);
    EXPECT_EQ(canvas.sprite("promo")->draw.rect, (Rect{1600, 20, 300, 150}));

    Input::injectTouch(TouchPhase::Began, {1700, 100});
    frame();
    EXPECT_TRUE(Input::isConsumedByUI(0));
    ui().draw(canvas);
    Input::injectTouch(TouchPhase::Ended, {1710, 90});
    frame();
    ui().draw(canvas);
    EXPECT_EQ(banner.clicks, 1);
    ui().draw(canvas);
    EXPECT_EQ(banner.clicks, 1) << "the click is reported in one frame only";

    swipe({1700, 100}, {1000, 100});
    ui().draw(canvas);
    EXPECT_EQ(banner.clicks, 1) << "released outside";
}
