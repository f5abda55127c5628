// The whole path from widgets to pixels: the game binary shows the toolkit's test scene in a window
// on a virtual X server and writes a screenshot; the sprite, label and button must be where the
// layout puts them. Skipped when xvfb-run (or the game binary) is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/render/Texture.h"
#include "platform/ui/UITestScene.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using engine::UITestScene;

namespace {

class UiScreenshotTest : public ::testing::Test {
protected:
    // One run of the game for the whole suite: it takes seconds.
    static void SetUpTestSuite() {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            skip_ = "xvfb-run is not installed";
            return;
        }
        fs::path binary = fs::path(COINPUSHER_BINARY_DIR) / "coinpusher";
        if (!fs::exists(binary)) {
            skip_ = "the game isn't built at " + binary.string();
            return;
        }
        fs::path dir = fs::temp_directory_path() / ("ui-screenshot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::path shot = dir / "shot.png";
        std::string command = "xvfb-run -a -s '-screen 0 1024x1024x24' '" + binary.string() + "' --data-dir '" +
                              (dir / "data").string() + "' --seconds 3 --screenshot '" + shot.string() +
                              "' --ui-test-scene >'" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        output_ = text.str();
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) picture_ = engine::Texture::LoadPng(shot.string());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void TearDownTestSuite() { picture_.reset(); }

    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(picture_) << "the run failed or wrote no picture:\n" << output_;
        ASSERT_EQ(picture_->Width(), 540);
        ASSERT_EQ(picture_->Height(), 960);
    }

    // The pixel at a UI point (one unit per pixel, origin at the middle, y up; PNG rows go down).
    static Color At(float x, float y) {
        int col = static_cast<int>(std::floor(270 + x)), row = static_cast<int>(std::floor(480 - y));
        const uint8_t* p = &picture_->Pixels()[(static_cast<size_t>(row) * 540 + col) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    static bool Near(Color a, Color b, float tolerance = 0.06f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
    }
    // Counts the pixels of a UI rectangle that pass a test.
    template <class F> static int Count(const Rect& r, F&& test) {
        int n = 0;
        for (float y = r.y + 0.5f; y < r.yMax(); y += 1)
            for (float x = r.x + 0.5f; x < r.xMax(); x += 1)
                if (test(At(x, y))) ++n;
        return n;
    }

    inline static std::string skip_, output_;
    inline static std::shared_ptr<engine::Texture> picture_;
};

}  // namespace

TEST_F(UiScreenshotTest, TheSceneIsDrawnAndNotBlank) {
    std::set<uint32_t> colours;
    const auto& px = picture_->Pixels();
    for (size_t i = 0; i < px.size(); i += 4 * 7) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 20u);
    // The 3D primitives between the label and the frame: something red, green and blue there.
    Rect middle{-270, -250, 540, 500};
    EXPECT_GT(Count(middle, [](Color c) { return c.r > 0.6f && c.g < 0.4f && c.b < 0.4f; }), 500);
    EXPECT_GT(Count(middle, [](Color c) { return c.g > 0.5f && c.r < 0.4f && c.b < 0.5f; }), 500);
    EXPECT_GT(Count(middle, [](Color c) { return c.b > 0.6f && c.r < 0.5f; }), 500);
}

TEST_F(UiScreenshotTest, TheButtonSitsInsideTheFrameWhereTheLayoutPutsIt) {
    const Rect b = UITestScene::kButton, f = UITestScene::kFrame;
    // Just inside the button's edges (clear of its caption) it is the button's colour ...
    for (auto [x, y] : {std::pair{b.x + 6, b.center().y}, {b.xMax() - 6, b.center().y}, {b.center().x, b.y + 6},
                        {b.center().x, b.yMax() - 6}, {b.x + 6, b.y + 6}})
        EXPECT_TRUE(Near(At(x, y), UITestScene::kButtonColor)) << "inside the button at " << x << "," << y;
    // ... and just outside them the frame's fill shows.
    for (auto [x, y] : {std::pair{b.x - 6, b.center().y}, {b.xMax() + 6, b.center().y}, {b.center().x, b.y - 6},
                        {b.center().x, b.yMax() + 6}})
        EXPECT_TRUE(Near(At(x, y), UITestScene::kFrameColor)) << "beside the button at " << x << "," << y;
    // The frame's rim keeps its pixel size at the frame's edges, and outside the frame is the background.
    EXPECT_FALSE(Near(At(f.x + 2, f.center().y), UITestScene::kFrameColor));
    EXPECT_TRUE(Near(At(f.x + 12, f.center().y), UITestScene::kFrameColor));
    EXPECT_FALSE(Near(At(f.x - 4, f.center().y), UITestScene::kFrameColor));
    // The caption is dark text in the middle of the button.
    EXPECT_GT(Count(b, [](Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; }), 100);
}

TEST_F(UiScreenshotTest, TheLabelTextStaysInsideTheLabelsRectangle) {
    const Rect back = UITestScene::kLabelBack, label = UITestScene::kLabel;
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_GT(Count(label, white), 300);
    // The strips of the back rectangle around the label's rectangle hold no text.
    const Rect strips[] = {Rect::MinMax(back.x, back.y, label.x, back.yMax()), Rect::MinMax(label.xMax(), back.y, back.xMax(), back.yMax()),
                           Rect::MinMax(back.x, back.y, back.xMax(), label.y), Rect::MinMax(back.x, label.yMax(), back.xMax(), back.yMax())};
    for (const Rect& s : strips) {
        int all = static_cast<int>(s.width * s.height);
        EXPECT_EQ(Count(s, [](Color c) { return Near(c, UITestScene::kLabelBackColor); }), all);
    }
    // The text is centred: as much white on the left half as on the right.
    int left = Count(Rect{label.x, label.y, label.width / 2, label.height}, white);
    int right = Count(Rect{label.center().x, label.y, label.width / 2, label.height}, white);
    EXPECT_NEAR(left, right, (left + right) * 0.25);
}
