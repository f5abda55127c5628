// Tests that need a GL context. With a display they run directly; without one, the launcher test
// runs this program again under xvfb-run (skipped when that is missing too).
#include <SDL.h>
#include <imgui.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Font.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SystemInfo.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An unset DISPLAY and an empty one both count as no display. The pointer is tested first, so the
// character behind it is only read when the variable exists.
bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The shell's own lookup answers: command -v exits with 0 when the name resolves, and its output
// is thrown away. The name goes into the command line unquoted, so it must be a plain word without
// spaces or shell characters.
bool haveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Rgb {
    int r, g, b;
};

// Takes y counted up from the bottom, as screen points have it, and flips it because row 0 of the
// picture is the top. In a 480 high shot, y 30 reads row 480 - 1 - 30 = 449. Points off the
// picture are clamped and read the nearest edge pixel instead of running past the buffer.
Rgb pixelAt(const Texture& picture, float x, float yFromBottom) {
    int px = Mathf::Clamp(static_cast<int>(x), 0, picture.Width() - 1);
    int py = Mathf::Clamp(picture.Height() - 1 - static_cast<int>(yFromBottom), 0, picture.Height() - 1);
    // Pixels are four bytes each and the fourth is ignored here. The cast comes before the
    // multiplications, so the whole offset is computed in size_t.
    const uint8_t* p = picture.Pixels().data() + (static_cast<size_t>(py) * picture.Width() + px) * 4;
    return {p[0], p[1], p[2]};
}

// Gives each test a hidden window, a GL context and a GlRenderer as the current renderer, then
// takes them down in the reverse order of their dependencies.
class GlRendererTest : public EngineFixture {
protected:
    static constexpr int kWidth = 320, kHeight = 480;

    void SetUp() override {
        // The skip leaves SetUp before anything is created. GoogleTest still calls TearDown
        // afterwards, which recognises this case by the null window_.
        if (!haveDisplay()) GTEST_SKIP() << "no display (the launcher test runs these under xvfb-run)";
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads these attributes while it creates the window and the context, so they have to
        // be set before both calls.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        // Creating the context also made it current, which the renderer needs for its GL calls.
        // Ok() is checked while this function still holds the pointer, because the move below
        // gives it away.
        auto gl = std::make_unique<GlRenderer>(window_);
        ASSERT_TRUE(gl->Ok());
        Renderer::Use(std::move(gl));
        // Keeps the engine's screen size equal to the window's, so that projected screen points
        // can be used directly as pixel positions in the shot.
        Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        if (!window_) return;
        EngineFixture::TearDown();
        DebugOverlay::Shutdown();
        // Replacing the GlRenderer lets it go while its context still exists. Deleting the context
        // first would leave it to release GL objects without one.
        Renderer::Use(std::make_unique<NullRenderer>());
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Makes a new material on each call, so things added through here never share one and their
    // colours stay independent. The default shader is affected by light; tests that compare exact
    // channel values pass "Unlit".
    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, Color color, Vector3 at, const char* shader = "Lit") {
        GameObject* go = GameObject::Create("thing");
        go->transform()->SetPosition(at);
        auto material = std::make_shared<Material>(shader);
        material->SetColor(color);
        return go->AddComponent<MeshRenderer>(std::move(mesh), material);
    }
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 4, -7});
        go->transform()->LookAt({0, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>(LightType::Directional);
        return cam;
    }
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

TEST_F(GlRendererTest, DrawsLitMeshesWhereTheCameraProjectsThem) {
    EXPECT_EQ(SystemInfo::GraphicsDeviceType(), "OpenGLCore");
    Camera* cam = MakeCamera();
    MeshRenderer* box = Add(Mesh::Box({1.5f, 1.5f, 1.5f}), {0.9f, 0.1f, 0.1f}, {-1.5f, 0, 0});
    MeshRenderer* ball = Add(Mesh::Sphere(0.8f), {0.1f, 0.8f, 0.1f}, {1.5f, 0, 0});
    MeshRenderer* coin = Add(Mesh::Cylinder(0.6f, 0.12f, 32), {1.0f, 0.8f, 0.2f}, {0, 0.2f, -2});
    Add(Mesh::Box({8, 0.2f, 8}), {0.5f, 0.5f, 0.55f}, {0, -0.85f, 0});
    Frames(1);
    auto shot = Renderer::Current().ReadScreen();
    ASSERT_TRUE(shot);
    shot->SavePng((std::filesystem::path(::testing::TempDir()) / "render-scene.png").string());

    // The projected centre of a mesh lies inside its outline, so the pixel there shows its
    // surface. Shading changes the brightness, hence the checks compare channels with each other
    // and not with the material's numbers.
    Vector3 b = cam->WorldToScreenPoint(box->transform()->Position());
    Rgb red = pixelAt(*shot, b.x, b.y);
    EXPECT_GT(red.r, red.g + 40);
    EXPECT_GT(red.r, red.b + 40);
    Vector3 s = cam->WorldToScreenPoint(ball->transform()->Position());
    Rgb green = pixelAt(*shot, s.x, s.y);
    EXPECT_GT(green.g, green.r + 40);
    Vector3 c = cam->WorldToScreenPoint(coin->transform()->Position());
    Rgb gold = pixelAt(*shot, c.x, c.y);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_GT(gold.g, gold.b + 40);
    // Above the table the background shows.
    Rgb sky = pixelAt(*shot, kWidth / 2.0f, kHeight - 3.0f);
    // The background colour comes from MakeCamera: 0.3 * 255 = 76.5 for blue and 0.1 * 255 = 25.5
    // for red, with a tolerance of 3 for rounding.
    EXPECT_NEAR(sky.b, 77, 3);
    EXPECT_NEAR(sky.r, 26, 3);
    // Box, ball, coin and floor.
    EXPECT_EQ(Renderer::Current().LastFrame().visibleRenderers, 4);
}

TEST_F(GlRendererTest, DepthTestKeepsTheNearerMeshInFront) {
    Camera* cam = MakeCamera();
    Add(Mesh::Box(), {0, 0, 1}, {0, 0, 1.5f}, "Unlit");  // far, drawn first
    Add(Mesh::Box(), {1, 0, 0}, {0, 0, -1}, "Unlit");     // near
    Add(Mesh::Box(), {0, 1, 0}, {0, 0, 4}, "Unlit");      // farthest, drawn last
    Frames(1);
    auto shot = Renderer::Current().ReadScreen();
    Vector3 p = cam->WorldToScreenPoint({0, 0, -1});
    Rgb front = pixelAt(*shot, p.x, p.y);
    // An unlit material shows its colour unshaded, so the red box must give exactly 255, 0, 0.
    EXPECT_EQ(front.r, 255);
    EXPECT_EQ(front.g, 0);
    EXPECT_EQ(front.b, 0);
}

TEST_F(GlRendererTest, UiPassBlendsClipsAndDrawsText) {
    UiDrawList& ui = UiDrawList::Current();
    // Builds the corners in the order AddQuad is given throughout: from (x, y) up the left side,
    // across, and down the right. A null texture leaves the plain colour, and an empty clip
    // rectangle means no clipping.
    auto quad = [&](Rect r, Color c, Rect clip) {
        Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        ui.AddQuad(nullptr, corners, {0, 0, 1, 1}, c, clip);
    };
    // The quads are queued from inside the frame, in its Render phase. The lambda holds references
    // to locals of this test, so the hook must be removed before they go out of scope.
    int hook = Engine::AddHook(FramePhase::Render, [&] {
        quad({10, 10, 100, 40}, {0, 0, 1, 1}, {10, 10, 50, 40});  // clipped to its left half
        quad({10, 100, 100, 40}, {1, 1, 1, 0.5f}, {});            // half-transparent white on black
        auto font = Font::Get("Fonts/OpenSans/OpenSans-Bold", 40);
        for (const auto& g : font->LayoutLine("Win")) {
            // Glyph positions are relative to the start of the line, so adding (20, 300) moves the
            // whole word there.
            Rect r{20 + g.position.x, 300 + g.position.y, g.position.width, g.position.height};
            Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            ui.AddQuad(font->GlyphTexture(), corners, g.uv, Color::white(), {});
        }
    });
    Frames(1);
    Engine::RemoveHook(hook);
    auto shot = Renderer::Current().ReadScreen();
    shot->SavePng((std::filesystem::path(::testing::TempDir()) / "render-ui.png").string());
    // The quad spans x 10 to 110 but its clip ends at 60, so x 30 is painted and x 90 keeps the
    // black background.
    EXPECT_EQ(pixelAt(*shot, 30, 30).b, 255);
    EXPECT_EQ(pixelAt(*shot, 90, 30).b, 0);  // outside the clip
    Rgb grey = pixelAt(*shot, 60, 120);
    // Half-transparent white over black blends to 0.5 * 255 = 127.5.
    EXPECT_NEAR(grey.r, 128, 3);
    // The text row holds white ink and black gaps.
    int white = 0;
    // Samples 100 pixels along a row 15 above the line's origin. Too few white ones would mean
    // missing text, and nearly all white would mean glyph quads filled solid instead of shaped by
    // the texture.
    for (int x = 20; x < 120; ++x) white += pixelAt(*shot, static_cast<float>(x), 315).r > 200;
    EXPECT_GT(white, 5);
    EXPECT_LT(white, 95);
}

TEST_F(GlRendererTest, CameraRendersOnceIntoATarget) {
    Camera* cam = MakeCamera();
    cam->SetEnabled(false);  // only the explicit render below
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    target->Create();
    cam->SetTargetTexture(target);
    Add(Mesh::Box({3, 3, 3}), {0, 1, 0}, {0, 0, 0}, "Unlit");
    // Render() works on a disabled camera and without running a frame, so the target holds the
    // result of this one call.
    cam->Render();
    auto picture = Renderer::Current().ReadTarget(*target);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 32);
    Rgb middle = pixelAt(*picture, 16, 16);
    EXPECT_EQ(middle.g, 255);
    // In a 32 high picture y 31 is the top row, where the box does not reach and the background
    // blue of 77 remains.
    Rgb corner = pixelAt(*picture, 0, 31);
    EXPECT_NEAR(corner.b, 77, 3);
}

TEST_F(GlRendererTest, DebugOverlayDrawsOverTheUi) {
    ASSERT_TRUE(DebugOverlay::Init(window_, context_));
    int calls = 0;
    DebugOverlay::Add([&] {
        ++calls;
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({200, 100});
        ImGui::Begin("readout");
        ImGui::Text("x %.4f", 1.0);
        ImGui::End();
    });
    int throws = DebugOverlay::Add([] {
        ImGui::Begin("broken");
        throw std::runtime_error("a readout failed");  // logged; the window it left open is closed
    });
    Frames(2);
    // The other callback throws in both frames, yet this one is still called each time. After the
    // removal below, the third frame brings the count to 3.
    EXPECT_EQ(calls, 2);
    auto shot = Renderer::Current().ReadScreen();
    // ImGui places its window from the top left. This y becomes row 480 - 1 - 420 = 59, inside the
    // panel's height of 100, and with no camera in the test the screen behind it is black.
    Rgb panel = pixelAt(*shot, 100, kHeight - 60.0f);  // inside the ImGui window, top left of the screen
    EXPECT_GT(panel.r + panel.g + panel.b, 20);
    DebugOverlay::Remove(throws);
    Frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(GlRendererTest, InstancedDrawsPaintWhatDrawsPerObjectPaint) {
    Camera* cam = MakeCamera();
    auto coin = Mesh::Cylinder(0.3f, 0.08f, 20);
    auto gold = std::make_shared<Material>();
    gold->SetColor({1.0f, 0.8f, 0.25f});
    gold->SetFloat(Material::kMetallic, 0.9f);
    gold->SetFloat(Material::kGlossiness, 0.7f);
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("coin");
        // Six columns by five rows, with three heights. Coin 13 is column 1, row 2: x = 0.7 - 1.75
        // = -1.05, y = 0.1 + 0.05 = 0.15, z = 1.4 - 1.5 = -0.1.
        go->transform()->SetPosition({(i % 6) * 0.7f - 1.75f, 0.1f + (i % 3) * 0.05f, (i / 6) * 0.7f - 1.5f});
        go->transform()->SetEulerAngles({static_cast<float>(i * 7 % 30), static_cast<float>(i * 40), 0});
        go->AddComponent<MeshRenderer>(coin, gold);
    }
    // Stretched boxes: their normals need the inverse transpose per instance.
    auto box = Mesh::Box();
    auto grey = std::make_shared<Material>();
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("wall");
        go->transform()->SetPosition({i * 1.5f - 1.5f, 0.6f, 2.2f});
        go->transform()->SetLocalScale({0.3f, 1.2f + i * 0.3f, 0.8f});
        go->transform()->SetEulerAngles({0, i * 25.0f, 0});
        go->AddComponent<MeshRenderer>(box, grey);
    }
    Add(Mesh::Box({8, 0.2f, 8}), {0.5f, 0.5f, 0.55f}, {0, -0.1f, 0});
    (void)cam;
    // The cast is valid because the fixture installed a GlRenderer as the current renderer.
    auto& gl = static_cast<GlRenderer&>(Renderer::Current());
    for (int level : {0, 3}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        gl.SetInstancing(true);
        Frames(1);
        auto instanced = gl.ReadScreen();
        // Thirty coins with two sub-meshes each, three walls and the floor make 64 draws when all
        // are in view. They fall into 4 runs of equal mesh, sub-mesh and material, well under 64 /
        // 4 = 16.
        EXPECT_LT(gl.LastFrame().batches, gl.LastFrame().drawCalls / 4);
        gl.SetInstancing(false);
        Frames(1);
        auto perObject = gl.ReadScreen();
        ASSERT_TRUE(instanced && perObject);
        int worst = 0;
        // Compares the two shots byte by byte and keeps the largest difference, so a single wrong
        // pixel fails the test. A step of up to 2 out of 255 passes as equal.
        for (size_t i = 0; i < instanced->Pixels().size(); ++i)
            worst = std::max(worst, std::abs(instanced->Pixels()[i] - perObject->Pixels()[i]));
        EXPECT_LE(worst, 2);
    }
}

TEST_F(GlRendererTest, SmallThingsDarkenTheFloorUnderThemOnEveryQualityLevel) {
    Camera* cam = MakeCamera();
    // MakeCamera's sun is the only light here, so it is the first in the list.
    Light::All()[0]->transform()->SetEulerAngles({90, 0, 0});  // straight down: the shadow lies below
    Add(Mesh::Box({8, 0.2f, 8}), {0.8f, 0.8f, 0.8f}, {0, -0.1f, 0});
    Add(Mesh::Box({0.8f, 0.8f, 0.8f}), {0.9f, 0.2f, 0.2f}, {0, 1.2f, 0});
    for (int level : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        Frames(1);
        auto shot = Renderer::Current().ReadScreen();
        // The box floats with its underside at 0.8 above a floor whose top is at 0. The sight line
        // to the origin is only about 0.23 high at the box's front edge, so it passes underneath
        // and hits the floor. The second point, at x 2.5, is far outside the box's half width of
        // 0.4.
        Vector3 under = cam->WorldToScreenPoint({0, 0, 0}), open = cam->WorldToScreenPoint({2.5f, 0, 0});
        Rgb dark = pixelAt(*shot, under.x, under.y), lit = pixelAt(*shot, open.x, open.y);
        EXPECT_LT(dark.r + 30, lit.r);
        EXPECT_LT(dark.g + 30, lit.g);
    }
}

TEST(GlRendererLauncher, RunsTheGlTestsUnderXvfbWithoutADisplay) {
    if (haveDisplay()) GTEST_SKIP() << "a display is there: the GL tests ran directly";
    if (!haveProgram("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    // The link resolves to the running binary itself, whatever the working directory or the name
    // it was started by.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter matches the fixture's tests but not this launcher, so the child cannot start
    // itself again. The -a option picks a free display number, and the quotes keep a path with
    // spaces in one piece.
    std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' '" + self + "' --gtest_filter='GlRendererTest.*' >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // The exit code only has a meaning after a normal exit, so this is checked first. GoogleTest
    // exits with a nonzero code when a test failed.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "rerun by hand: " << command;
}
