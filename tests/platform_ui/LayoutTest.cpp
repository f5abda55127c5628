// Grids and tables: where children land, which take part, and the callback.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UITable.h"

using namespace engine;

class LayoutTest : public UiFixture {
protected:
    // Children start at the parent's origin, so a position other than zero comes from the layout
    // unless the test sets it itself.
    GameObject* AddChild(GameObject* parent, const std::string& name, int w = 10, int h = 10) {
        return AddRect(name, parent, {0, 0}, w, h)->gameObject();
    }
    static Vector2 At(GameObject* g) { return {g->transform()->LocalPosition().x, g->transform()->LocalPosition().y}; }
};

TEST_F(LayoutTest, GridPlacesCellsByArrangementLineLengthAndPivot) {
    struct Case {
        UIGrid::Arrangement arrangement;
        // 0 puts all the children on one line. The limit counts columns in a horizontal grid and
        // rows in a vertical one.
        int maxPerLine;
        UIPivot pivot;
        std::vector<Vector2> expected;  // five children, cells 100 x 50
    };
    // With two per line, child 3 of the horizontal grid is in column 1 of row 1, at (100, -50); in
    // the vertical grid, child 2 opens the second column at (100, 0). The pivot then shifts the
    // whole block: two columns by three rows span 100 x 100 between cell positions, so Center
    // moves them by (-50, 50), and one row of five spans 400, so BottomRight moves it left by 400.
    const std::vector<Case> cases = {
        {UIGrid::Arrangement::Horizontal, 0, UIPivot::TopLeft, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {UIGrid::Arrangement::Horizontal, 2, UIPivot::TopLeft, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {UIGrid::Arrangement::Vertical, 2, UIPivot::TopLeft, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {UIGrid::Arrangement::Horizontal, 2, UIPivot::Center, {{-50, 50}, {50, 50}, {-50, 0}, {50, 0}, {-50, -50}}},
        {UIGrid::Arrangement::Horizontal, 0, UIPivot::BottomRight, {{-400, 0}, {-300, 0}, {-200, 0}, {-100, 0}, {0, 0}}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        auto* go = GameObject::Create("grid" + std::to_string(k), root->transform());
        std::vector<GameObject*> kids;
        for (int i = 0; i < 5; ++i) kids.push_back(AddChild(go, "c" + std::to_string(i)));
        auto* grid = go->AddComponent<UIGrid>();
        grid->arrangement = cases[k].arrangement;
        grid->maxPerLine = cases[k].maxPerLine;
        grid->pivot = cases[k].pivot;
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        // Lays out at once, so the positions can be read without running a frame.
        grid->Reposition();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(At(kids[i]), cases[k].expected[i]) << "case " << k << " child " << i;
    }
}

TEST_F(LayoutTest, GridSkipsInactiveChildrenSortsAndCallsBack) {
    auto* go = GameObject::Create("grid", root->transform());
    auto* b = AddChild(go, "b");
    auto* hidden = AddChild(go, "hidden");
    auto* a = AddChild(go, "a");
    hidden->SetActive(false);
    hidden->transform()->SetLocalPosition({7, 7, 3});
    b->transform()->SetLocalPosition({0, 0, -2});
    auto* grid = go->AddComponent<UIGrid>();
    grid->cellWidth = 10;
    int calls = 0;
    grid->onReposition = [&] { ++calls; };
    Frames(1);  // the grid lays out when it starts
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(At(b), (Vector2{0, 0}));
    // The inactive child between b and a takes no cell, otherwise a would be at 20.
    EXPECT_EQ(At(a), (Vector2{10, 0}));
    EXPECT_EQ(At(hidden), (Vector2{7, 7}));
    // Only x and y are laid out; the z a child was given stays.
    EXPECT_FLOAT_EQ(b->transform()->LocalPosition().z, -2.0f);

    grid->sorting = UILayout::Sorting::Alphabetic;
    // Only requests a layout, which the next frame carries out and reports through the callback.
    grid->repositionNow = true;
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(At(a), (Vector2{0, 0}));
    EXPECT_EQ(At(b), (Vector2{10, 0}));

    grid->hideInactive = false;
    grid->Reposition();
    // Inactive children now take cells too. Sorting is still alphabetic, so "hidden" comes third,
    // after a and b.
    EXPECT_EQ(At(hidden), (Vector2{20, 0}));
}

TEST_F(LayoutTest, TableSizesColumnsAndRowsByTheirLargestCells) {
    auto* go = GameObject::Create("table", root->transform());
    auto* a = AddChild(go, "a", 40, 20);
    auto* b = AddChild(go, "b", 10, 60);
    auto* c = AddChild(go, "c", 30, 10);
    auto* table = go->AddComponent<UITable>();
    table->columns = 2;
    // Padding goes on both sides of a cell. Column 0 is max(40, 30) + 2 * 1 = 42 wide and row 0 is
    // max(20, 60) + 2 * 2 = 64 high.
    table->padding = {1, 2};
    table->Reposition();
    // Centre-pivot widgets: a cell's position is its top-left corner plus half its size.
    auto expectAt = [](GameObject* g, Vector2 want) {
        EXPECT_NEAR(At(g).x, want.x, 1e-3) << g->Name();
        EXPECT_NEAR(At(g).y, want.y, 1e-3) << g->Name();
    };
    // a sits at the top left of its cell, not in the middle of the taller row: (21, -12).
    expectAt(a, {1 + 20, -2 - 10});
    expectAt(b, {42 + 1 + 5, -2 - 30});
    // c is the third child of two columns, so it opens the second row, below the full 64 units of
    // the first: y = -64 - 2 - 5 = -71.
    expectAt(c, {1 + 15, -(60 + 4) - 2 - 5});
}
