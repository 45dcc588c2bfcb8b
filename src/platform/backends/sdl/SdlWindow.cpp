#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/draw/Screen.h"
#include "platform/backends/sdl/BrowserPage.h"
#include "platform/backends/sdl/SdlDraw.h"
#include "platform/ui/EventSystem.h"

namespace drill {
namespace {
/// Whether the machine has a GPU that GL could draw with (a DRM render node).
bool HasGpuRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The window size DRILL_WINDOW_SIZE asks for ("1080x1920"), or the layout's own.
SDL_Point AskedWindowSize() {
    const char* asked = SDL_getenv("DRILL_WINDOW_SIZE");
    int w = 0, h = 0;
    char end = 0;
    if (asked != nullptr && std::sscanf(asked, "%dx%d%c", &w, &h, &end) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192)
        return {w, h};
    if (asked != nullptr) Debug::LogWarning(std::string("DRILL_WINDOW_SIZE is not a size like 1080x1920: ") + asked);
    return {kWidth, kHeight};
}
}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDraw> draw;  // made once the renderer is there, gone before it
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    audio_.Close();  // before SDL ends
    rumble_.Close();
    impl_->draw.reset();
    if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
    if (impl_->window != nullptr || impl_->renderer != nullptr) SDL_Quit();
}

bool SdlWindow::Open(std::string& error, int width, int height) {
    // One finger is the pointer, through the finger events below: SDL's mouse events made from touches would
    // deliver every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL may fall back to a driver that draws nowhere; only take one of those when it was asked
    // for (SDL_VIDEODRIVER), as tests and screenshots do.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display (SDL found only the \"" + driver + "\" video driver)";
        SDL_Quit();
        return false;
    }
    // The size asked for; otherwise DRILL_WINDOW_SIZE's or the layout's, and in a browser the page's. In a browser
    // the window is the whole page, drawn at the device's pixel ratio; the picture is letterboxed inside it as in
    // the desktop window.
    if (width <= 0 || height <= 0) {
        const SDL_Point asked = AskedWindowSize();
        width = asked.x;
        height = asked.y;
        page::WindowSize(width, height);
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (page::InBrowser() ? Uint32{SDL_WINDOW_ALLOW_HIGHDPI} : Uint32{0});
    impl_->window = SDL_CreateWindow("Drill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (impl_->window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    // The renderer by what the machine has: without a GPU's render node, GL would run in Mesa's software
    // rasteriser, which costs tens of megabytes of LLVM and is slower than SDL's own software renderer for this
    // game's flat 2D frames. SDL_RENDER_DRIVER still chooses when it is set. The software renderer draws into the
    // window's surface, which SDL would otherwise back with a GL texture: that is switched off too.
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    const bool gpu = page::InBrowser() || HasGpuRenderNode();  // a page draws through the browser's WebGL
    if (asked == nullptr && !gpu) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if ((asked == nullptr && !gpu) || (asked != nullptr && std::string(asked) == "software"))
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (impl_->renderer == nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl_->renderer == nullptr) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    Debug::Log("Renderer: " + rendererName());
    SDL_RenderSetLogicalSize(impl_->renderer, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->draw = std::make_unique<SdlDraw>(impl_->renderer, kWidth, kHeight);
    if (!impl_->draw->HasFont()) Debug::LogWarning("No font found: texts are not drawn");
    Screen::SetSize(kWidth, kHeight);
    lastFrame_ = std::chrono::steady_clock::now();
    return true;
}

void SdlWindow::PumpInput(BackendInput& input) {
    if (!listening_) {
        page::Listen(input);
        listening_ = true;
    }
    SDL_Event e;
    const auto pointer = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(kHeight - y)}; };
    // A finger's place (0..1 across the window) in the picture's pixels, through the letterbox.
    const auto fingerAt = [this](float fx, float fy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(impl_->window, &w, &h);
        float x = 0.f, y = 0.f;
        SDL_RenderWindowToLogical(impl_->renderer, static_cast<int>(fx * static_cast<float>(w)),
                                  static_cast<int>(fy * static_cast<float>(h)), &x, &y);
        return Vec2{x, static_cast<float>(kHeight) - y};
    };
    const auto deliver = [&input](const PointerInput& p) {
        if (p.action != PointerAction::Move)
            page::NotePointer(p.action == PointerAction::Down ? "down" : "up", p.position.x, p.position.y);
        input.Pointer(p);
    };
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: input.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    deliver({PointerAction::Down, pointer(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK) != 0)
                    deliver({PointerAction::Move, pointer(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    deliver({PointerAction::Up, pointer(e.button.x, e.button.y)});
                break;
            // The first finger down is the pointer until it lifts; a second finger meanwhile is ignored.
            case SDL_FINGERDOWN:
                if (!finger_) {
                    finger_ = e.tfinger.fingerId;
                    deliver({PointerAction::Down, fingerAt(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_FINGERMOTION:
                if (finger_ == e.tfinger.fingerId) deliver({PointerAction::Move, fingerAt(e.tfinger.x, e.tfinger.y)});
                break;
            case SDL_FINGERUP:
                if (finger_ == e.tfinger.fingerId) {
                    finger_.reset();
                    deliver({PointerAction::Up, fingerAt(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_KEYDOWN:  // Escape, or a phone's back button where SDL reports one
                if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    input.KeyDown(Key::Escape);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.Pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) input.Pause(false);
                break;
            // Where the platform sends the app to the background (a phone's home button), that is a pause too.
            case SDL_APP_WILLENTERBACKGROUND: input.Pause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: input.Pause(false); break;
            default: break;
        }
    }
}

float SdlWindow::NextFrameTime() {
    if (const Engine* engine = Engine::TryCurrent()) audio_.SetPaused(engine->paused());
    frameStart_ = std::chrono::steady_clock::now();
    // The time a page spent hidden ran no frames; it is not game time.
    if (page::InBrowser() && frameStart_ - lastFrame_ > std::chrono::milliseconds(250)) lastFrame_ = frameStart_;
    const float dt = std::chrono::duration<float>(frameStart_ - lastFrame_).count();
    lastFrame_ = frameStart_;
    return dt;
}

void SdlWindow::RunFrames(const std::function<bool()>& frame) { page::RunFrames(frame); }

void SdlWindow::EndFrame() {
    if (page::InBrowser()) return;  // the page's animation frames pace it
    constexpr auto kFrame = std::chrono::milliseconds(16);
    const auto spent = std::chrono::steady_clock::now() - frameStart_;
    if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) {
    if (WriteScreenshot(path, error)) return true;
    Debug::LogError(error);
    return false;
}

void SdlWindow::Draw() {
    if (impl_->draw == nullptr) return;
    const auto start = std::chrono::steady_clock::now();
    impl_->draw->DrawFrame();
    const auto drawn = std::chrono::steady_clock::now();
    SDL_RenderPresent(impl_->renderer);
    const auto presented = std::chrono::steady_clock::now();
    work_.drawMs = std::chrono::duration<double, std::milli>(drawn - start).count();
    work_.presentMs = std::chrono::duration<double, std::milli>(presented - drawn).count();
}

const std::vector<DrawnText>& SdlWindow::drawnTexts() const {
    static const std::vector<DrawnText> none;
    return impl_->draw != nullptr ? impl_->draw->texts() : none;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (impl_->renderer == nullptr || SDL_GetRendererInfo(impl_->renderer, &info) != 0 || info.name == nullptr)
        return "none";
    return info.name;
}

int SdlWindow::missedPictures() const { return impl_->draw != nullptr ? impl_->draw->missedPictures() : 0; }
int SdlWindow::missedArt() const { return impl_->draw != nullptr ? impl_->draw->missedArt() : 0; }
int SdlWindow::missedTexts() const { return impl_->draw != nullptr ? impl_->draw->missedTexts() : 0; }
std::vector<std::string> SdlWindow::textsMadeInFrame() const {
    return impl_->draw != nullptr ? impl_->draw->textsMadeInFrame() : std::vector<std::string>{};
}
int SdlWindow::washRowsMadeInFrame() const {
    return impl_->draw != nullptr ? impl_->draw->washRowsMadeInFrame() : 0;
}
void SdlWindow::WaitForPictures() {
    if (impl_->draw != nullptr) impl_->draw->WaitForPictures();
}

SDL_Surface* SdlWindow::Capture(bool complete, std::string& error) {
    SDL_Renderer* r = impl_->renderer;
    if (r == nullptr || impl_->draw == nullptr) {
        error = "no window to take a screenshot of";
        return nullptr;
    }
    impl_->draw->DrawFrame(complete);  // once more into the back buffer, read before presenting
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot != nullptr && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        shot = nullptr;
    }
    if (shot == nullptr) error = std::string("cannot read the frame: ") + SDL_GetError();
    SDL_RenderPresent(r);
    return shot;
}

bool SdlWindow::WriteScreenshot(const std::string& path, std::string& error) {
    SDL_Surface* shot = Capture(true, error);  // every picture in it
    if (shot == nullptr) return false;
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace drill
