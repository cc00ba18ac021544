#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "window/DrawList.h"

namespace engine {

class Boot;

struct WindowOptions {
    // The design resolution: the engine's screen, and what the window shows (scaled down to fit a
    // smaller display).
    int width = 1920;
    int height = 1080;
    std::string title = "lane-battle-client";
    // The Noto CJK font file; empty: the first of DebianCjkFontFiles() that exists.
    std::string fontFile;
};

// The engine's display on a real screen (SDL2): a window at the design resolution that draws what
// the loaded scenes show (BuildDrawList) once a frame, Japanese text in Noto Sans CJK (SDL2_ttf), and
// turns the player's input into the engine's:
//   - the left mouse button is finger 0, the right one finger 1; with Ctrl held the left button puts
//     down two fingers, the second mirrored about the centre of the screen, for pinches;
//   - touch screens' fingers are fingers of their own;
//   - Escape is the back key;
//   - closing the window quits as the back key's quit box does (Device::Quit).
// Images without pixels are drawn as their rectangles in their colours, outlined, with the names a
// person needs on bare controls and figures of the world.
class Window {
public:
    explicit Window(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window on the display of the environment (DISPLAY) and sets the engine's screen to
    // the design resolution. False with the reason when there is no display or no font.
    bool Open(const WindowOptions& options, std::string* error);
    bool IsOpen() const;

    // Hands the window's events since the last call to the engine's input (and the quit to the
    // device).
    void PumpEvents();
    // Draws the loaded scenes now and shows the picture.
    void Draw();
    // Boot::Run at the frame rate with the window: events before each frame, the picture after it.
    long long Run(Boot& boot, long long maxFrames);

    // What the last Draw drew.
    const std::vector<DrawItem>& LastDrawList() const { return drawn_; }

    // For tests that drive the window through the display: the window's X11 id (0 elsewhere), and a
    // screen point of the engine as a pixel of the window (from its top-left corner).
    unsigned long NativeWindowId() const;
    Vector2 WindowPixel(Vector2 screenPoint) const;
    // The window's size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

private:
    struct Impl;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<DrawItem> drawn_;
};

}  // namespace engine
