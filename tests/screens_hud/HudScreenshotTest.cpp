// The HUD through the OpenGL renderer on a 540x960 window: the counters, the buttons and the shake
// meter land where the layout puts them. With a display it runs directly; without one, the
// launcher test runs it again under xvfb-run. HUD_SCREENSHOT=FILE keeps the picture for a look.
#include <SDL.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Texture.h"
#include "screens/hud/HudBuilder.h"

class HudScreenshotTest : public ScreensFixture {
protected:
    void TearDown() override {
        ScreensFixture::TearDown();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

TEST_F(HudScreenshotTest, CountersButtonsAndShakeMeterSitWhereTheLayoutPutsThem) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the launcher test runs this under xvfb-run)";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("HUD", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window_ && (gl_ = SDL_GL_CreateContext(window_))) << "no OpenGL 3.3 context: " << SDL_GetError();
    engine::Screen::SetSize(540, 960);
    auto renderer = std::make_unique<engine::GlRenderer>(window_);
    ASSERT_TRUE(renderer->Ok()) << "the renderer can't start";
    engine::Renderer::Use(std::move(renderer));

    CreatePlayer();
    GameContext::GameSettings()->Shake = 10;
    player_->SetShake(15);  // the meter half full
    HudBuilder::Build();
    std::shared_ptr<engine::Texture> shot;
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Frame(1.0 / 60.0);
        shot = engine::Renderer::Current().ReadScreen();
    }
    engine::Renderer::Use(nullptr);
    ASSERT_TRUE(shot);
    if (const char* keep = std::getenv("HUD_SCREENSHOT")) shot->SavePng(keep);
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 960);
    // Pixel (x, y) from the top left; the design centre is the screen centre.
    auto at = [&](int x, int y) {
        int row = y;
        const uint8_t* p = &shot->Pixels()[static_cast<size_t>((row * shot->Width() + x) * 4)];
        return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    engine::Color coinIcon = at(270 - 200 - 45, 480 - 430);
    EXPECT_GT(coinIcon.r, 0.8f);
    EXPECT_GT(coinIcon.g, 0.6f);
    EXPECT_LT(coinIcon.b, 0.4f);
    engine::Color levelBadge = at(270 - 112, 480 - 430);
    EXPECT_GT(levelBadge.b, 0.8f);
    // The bottom row: menu, prizes and boosts icons, the meter's fill over its left half only.
    engine::Color menu = at(270 - 220, 480 + 420 - 10), prizes = at(270 - 125, 480 + 420 - 10),
                  boosts = at(270 + 220, 480 + 420 - 10);
    EXPECT_GT(menu.r, 0.6f);
    EXPECT_GT(menu.b, 0.7f);
    EXPECT_GT(prizes.b, 0.7f);
    EXPECT_LT(prizes.g, 0.45f);
    EXPECT_GT(boosts.g, 0.7f);
    EXPECT_LT(boosts.r, 0.4f);
    engine::Color fill = at(270 + 45 - 60, 480 + 420 - 6), empty = at(270 + 45 + 60, 480 + 420 - 6);
    EXPECT_GT(fill.r, 0.6f);  // its lit level glows between three quarters and full
    EXPECT_LT(fill.b, 0.3f);
    EXPECT_LT(empty.r, 0.3f);
}

TEST(HudScreenshotLauncher, RunsTheScreenshotTestUnderXvfbWithoutADisplay) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) GTEST_SKIP() << "a display is there: the screenshot test ran directly";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "xvfb-run -a -s '-screen 0 1024x1024x24' '" + self +
                          "' --gtest_filter='HudScreenshotTest.*' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "rerun by hand: " << command;
}
