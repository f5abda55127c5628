// The HUD through the OpenGL renderer on a 540x960 window: the counters' plates and icons land
// where the layout puts them. Needs a display (run under xvfb-run -a); skipped without one.
// HUD_SCREENSHOT=FILE keeps the picture for a look.
#include <SDL.h>

#include <cstdlib>

#include "ScreensFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Texture.h"
#include "screens/HudBuilder.h"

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

TEST_F(HudScreenshotTest, CountersSitAtTheTopOfThePortraitScreen) {
    if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("HUD", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_ || !(gl_ = SDL_GL_CreateContext(window_))) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::Screen::SetSize(540, 960);
    auto renderer = std::make_unique<engine::GlRenderer>(window_);
    if (!renderer->Ok()) GTEST_SKIP() << "the renderer can't start";
    engine::Renderer::Use(std::move(renderer));

    CreatePlayer();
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
}
