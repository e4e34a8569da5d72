/*
 * Checks the cell arithmetic of the grid and which children take part in it. The first test runs a
 * table of layouts through reposition() directly; the second lets a frame do the first layout and
 * then hides a child. Expected values are cell centres with y up, so lower rows have more negative
 * y.
 */
#include "engine/ui/UIGrid.h"
#include "ui/UiFixture.h"

using namespace sd;
using namespace sd::test;

using GridTest = UiFixture;

TEST_F(GridTest, RepositionLaysOutTheActiveChildren) {
    // With the pivot at 0, 0 the first cell's centre is half a cell in: 50, -25. In rows of two
    // the third child wraps to 50, -25 - 50 = -75. The centred row is 4 * 100 = 400 wide and 50
    // high, so everything moves by -200 and +25: 50 becomes -150 and -25 becomes 0.
    struct Case {
        const char* name;
        GridArrangement arrangement;
        int maxPerLine;
        Vector2 pivot;
        std::vector<Vector2> expected; // local positions of children A..E in order, C inactive
    };
    // Cells 100 x 50; four active children.
    const Case cases[] = {
        {"one row", GridArrangement::Horizontal, 0, {0, 0}, {{50, -25}, {150, -25}, {250, -25}, {350, -25}}},
        {"rows of two",
         GridArrangement::Horizontal,
         2,
         {0, 0},
         {{50, -25}, {150, -25}, {50, -75}, {150, -75}}},
        {"columns of three",
         GridArrangement::Vertical,
         3,
         {0, 0},
         {{50, -25}, {50, -75}, {50, -125}, {150, -25}}},
        {"centred row",
         GridArrangement::Horizontal,
         0,
         {0.5f, 0.5f},
         {{-150, 0}, {-50, 0}, {50, 0}, {150, 0}}},
    };
    for (const Case& c : cases) {
        GameObject& gridObject = GameObject::create(c.name);
        auto& grid = gridObject.addComponent<UIGrid>();
        grid.cellWidth = 100;
        grid.cellHeight = 50;
        grid.arrangement = c.arrangement;
        grid.maxPerLine = c.maxPerLine;
        grid.pivot = c.pivot;
        std::vector<Transform*> active;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            GameObject& child = GameObject::create(name, &gridObject.transform());
            // The far-off start shows up a child that was not placed; z 3 must survive the layout.
            child.transform().setLocalPosition({999, 999, 3});
            if (std::string(name) == "C")
                child.setActive(false);
            else
                active.push_back(&child.transform());
        }
        grid.reposition();
        ASSERT_EQ(active.size(), c.expected.size());
        for (std::size_t i = 0; i < active.size(); ++i) {
            EXPECT_EQ(active[i]->localPosition(), Vector3(c.expected[i].x, c.expected[i].y, 3))
                << c.name << ", child " << active[i]->gameObject().name();
        }
    }
}

TEST_F(GridTest, RelayoutAfterChildrenChangeAndSortByName) {
    GameObject& gridObject = GameObject::create("Grid");
    auto& grid = gridObject.addComponent<UIGrid>();
    grid.cellWidth = 10;
    grid.cellHeight = 10;
    grid.sortByName = true;
    // B is created first, so A gets the first cell only through the sort. The centres are 10 / 2 =
    // 5 and 5 + 10 = 15.
    Transform& b = GameObject::create("B", &gridObject.transform()).transform();
    Transform& a = GameObject::create("A", &gridObject.transform()).transform();
    frame(); // lays out when it starts
    EXPECT_EQ(a.localPosition().x, 5);
    EXPECT_EQ(b.localPosition().x, 15);

    a.gameObject().setActive(false);
    grid.reposition();
    EXPECT_EQ(b.localPosition().x, 5) << "the hidden child leaves no gap";
}
