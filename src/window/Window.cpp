/*
 * Turns the engine's draw list into the picture in an SDL window, and SDL's mouse, touch and key
 * events into the engine's input. Open starts SDL, the font, the window and the renderer in that
 * order; until it succeeds PumpEvents and Draw do nothing. For a frame, PumpEvents feeds Input,
 * and Draw rebuilds the list and paints it, with text pictures cached between frames in Impl.
 * Engine points count up from the bottom while SDL's rows count down from the top, so positions
 * are flipped against the design height on the way in and out.
 */
#include "window/Window.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/Boot.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "window/FontFile.h"

// After the engine's headers: the X11 headers under SDL_syswm.h define names such as None.
#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

namespace engine {
namespace {

// Clamping comes before the cast, so a colour outside 0 to 1 saturates instead of wrapping round
// in the byte. 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Frames a text picture may go unused before it is let go.
constexpr long long kTextKeepFrames = 90;

}  // namespace

// Owns every SDL object of the window. Open fills it step by step, so any member may still be null
// or false when it is destroyed.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    // These two are set only after the matching start call succeeded, so the destructor quits just
    // what was started.
    bool sdlStarted = false;
    bool ttfStarted = false;
    int width = 0, height = 0;  // the design resolution

    struct TextPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long lastUsed = 0;
    };
    // Rendered labels by text, size, wrap width and colour. The textures belong to this map and
    // must be destroyed before an entry is erased.
    std::unordered_map<std::string, TextPicture> texts;
    long long frame = 0;

    // Mouse buttons as fingers.
    bool left = false, right = false, pinch = false;
    // Touch screen fingers: SDL's finger id to the engine's.
    std::map<SDL_FingerID, int> fingers;

    // The order matters: textures belong to the renderer and the renderer to the window, so they
    // go in that order, and the font must be closed before TTF_Quit. The checks let a
    // half-finished Open be undone by the same code.
    ~Impl() {
        for (auto& [key, picture] : texts) SDL_DestroyTexture(picture.texture);
        if (font) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // A point of the picture (top-left origin, design pixels) as an engine screen point.
    Vector2 ScreenPoint(float x, float y) const { return {x, static_cast<float>(height) - y}; }
    // Reflects a point through the centre of the screen, for the second finger of a mouse pinch.
    // On a 1000 by 2000 design, (100, 200) gives (900, 1800), so moving the mouse towards the
    // centre brings both fingers together.
    Vector2 Mirrored(Vector2 p) const {
        return {static_cast<float>(width) - p.x, static_cast<float>(height) - p.y};
    }

    // Finds the lowest engine finger id held neither by a mouse button nor by a touch. With the
    // left button down and a screen finger on 1, the result is 2. The loop ends because only
    // finitely many ids are held.
    int FreeFinger() const {
        for (int id = 0;; ++id) {
            if ((id == 0 && left) || (id == 1 && (right || pinch))) continue;
            bool used = false;
            for (const auto& [sdlId, engineId] : fingers) used = used || engineId == id;
            if (!used) return id;
        }
    }

    SDL_Rect ToSdl(const Rect& r) const {
        // Screen points run up from the bottom; the picture's rows run down from the top.
        const int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
        // The top row comes from yMax and the bottom one from yMin. Rounding outwards covers
        // partly touched pixels: at height 720, y from 10.5 to 20.2 gives rows 699 to 710, a
        // height of 11.
        const int y0 = static_cast<int>(std::floor(static_cast<float>(height) - r.yMax()));
        const int y1 = static_cast<int>(std::ceil(static_cast<float>(height) - r.yMin()));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Returns the cached picture or renders and stores a new one; null when rendering fails, which
    // DrawText takes as nothing to draw. The pointer stays good while other texts are added, since
    // unordered_map does not move its elements, but not past DropUnusedPictures.
    const TextPicture* Picture(const std::string& text, int size, SDL_Color color, int wrap) {
        std::string key = text;
        // The separator keeps digits at the end of the text apart from the size: without it, "1"
        // at size 230 and "12" at size 30 would start alike. Colour is part of the key, so a label
        // that changes colour takes one entry per shade until the old ones expire.
        key += '\x1f';
        key += std::to_string(size) + ':' + std::to_string(wrap) + ':' + std::to_string(color.r) + ',' +
               std::to_string(color.g) + ',' + std::to_string(color.b) + ',' + std::to_string(color.a);
        auto found = texts.find(key);
        if (found != texts.end()) {
            found->second.lastUsed = frame;
            return &found->second;
        }
        // The one font object serves all sizes, so the size has to be set before each render.
        TTF_SetFontSize(font, size);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap));
        if (!surface) return nullptr;
        TextPicture picture;
        picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
        picture.w = surface->w;
        picture.h = surface->h;
        picture.lastUsed = frame;
        SDL_FreeSurface(surface);
        if (!picture.texture) return nullptr;
        SDL_SetTextureAlphaMod(picture.texture, color.a);
        return &texts.emplace(std::move(key), picture).first->second;
    }

    void DropUnusedPictures() {
        for (auto it = texts.begin(); it != texts.end();) {
            // A picture last used in frame 10 survives frame 100, where the difference is 90, and
            // goes at the end of frame 101.
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawText(const std::string& text, float fontSize, TextAnchor alignment, const SDL_Rect& box, SDL_Color color,
                  bool wrap) {
        // Keeps the size within 6 to 240 pixels whatever the item asks for.
        const int size = std::clamp(static_cast<int>(std::lround(fontSize)), 6, 240);
        // A wrap width of 0 breaks lines only at newlines. It is also used for a box no wider than
        // the font size, where wrapping would leave about one character per line.
        const TextPicture* picture = Picture(text, size, color, wrap && box.w > size ? box.w : 0);
        if (!picture) return;
        // Relies on TextAnchor listing its values row by row, three to a row: value 4 gives column
        // 1 and row 1, the centre. Column 0 and row 0 keep the box's own corner.
        const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
        SDL_Rect to{box.x, box.y, picture->w, picture->h};
        // Text larger than its box spills evenly over both sides: a picture 140 wide in a box 100
        // wide starts 20 pixels left of it.
        if (column == 1) to.x = box.x + (box.w - picture->w) / 2;
        if (column == 2) to.x = box.x + box.w - picture->w;
        if (row == 1) to.y = box.y + (box.h - picture->h) / 2;
        if (row == 2) to.y = box.y + box.h - picture->h;
        SDL_RenderCopy(renderer, picture->texture, nullptr, &to);
    }

    void DrawBox(const DrawItem& item) {
        const SDL_Rect r = ToSdl(item.rect);
        // The qualifier is needed because Impl's own ToSdl, which takes a rectangle, hides the
        // colour version.
        const SDL_Color fill = engine::ToSdl(item.color);
        SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(renderer, &r);
        // Without pixels, an outline tells one box from the one behind it.
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(fill.r * 3 / 5), static_cast<Uint8>(fill.g * 3 / 5),
                               static_cast<Uint8>(fill.b * 3 / 5), fill.a);
        SDL_RenderDrawRect(renderer, &r);
        if (item.text.empty() || r.h < 8) return;
        // The weights follow the eye's sensitivity to each colour. Pure green reaches 0.587 and
        // gets dark ink; pure red stays at 0.299 and gets light ink.
        const float luminance = 0.299f * item.color.r + 0.587f * item.color.g + 0.114f * item.color.b;
        const SDL_Color ink = luminance > 0.5f ? SDL_Color{30, 30, 30, fill.a} : SDL_Color{240, 240, 240, fill.a};
        // The label takes 60% of the box's height, up to 22 pixels: a box 20 high gives 12, and
        // from 37 on the cap applies.
        DrawText(item.text, std::min(22.0f, static_cast<float>(r.h) * 0.6f), TextAnchor::MiddleCenter, r, ink, false);
    }

    void DrawPolygon(const DrawItem& item) {
        if (item.points.size() < 3) return;
        const SDL_Color c = engine::ToSdl(item.color);
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(item.points.size());
        for (const Vector2& p : item.points)
            vertices.push_back({{p.x, static_cast<float>(height) - p.y}, c, {0, 0}});
        // Each triangle joins point 0 to two neighbouring points, so five points make three:
        // (0,1,2), (0,2,3) and (0,3,4).
        std::vector<int> indices;
        for (size_t i = 1; i + 1 < vertices.size(); ++i) {
            indices.push_back(0);
            indices.push_back(static_cast<int>(i));
            indices.push_back(static_cast<int>(i + 1));
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void Draw(const std::vector<DrawItem>& items) {
        // Advances first, so pictures used in this pass carry the new number when
        // DropUnusedPictures compares them at the end.
        ++frame;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const DrawItem& item : items) {
            // The clip is set or lifted for each item, so one item's clip never carries over to
            // the next. An item whose clip has no area is skipped.
            if (item.clipped) {
                SDL_Rect clip = ToSdl(item.clip);
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(renderer, &clip);
            } else {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            switch (item.kind) {
                case DrawItem::Kind::Clear: {
                    const SDL_Rect r = ToSdl(item.rect);
                    const SDL_Color c = engine::ToSdl(item.color);
                    // A background is painted opaque, whatever alpha its colour has.
                    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
                    SDL_RenderFillRect(renderer, &r);
                    break;
                }
                case DrawItem::Kind::Box:
                    DrawBox(item);
                    break;
                case DrawItem::Kind::Polygon:
                    DrawPolygon(item);
                    break;
                case DrawItem::Kind::Text:
                    DrawText(item.text, item.fontSize, item.alignment, ToSdl(item.rect), engine::ToSdl(item.color), true);
                    break;
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderPresent(renderer);
        // Comes after the last item is drawn, as it may destroy textures.
        DropUnusedPictures();
    }
};

Window::Window(Engine& engine) : engine_(engine) {}

// Defined here, where Impl is a complete type, because destroying impl_ needs its destructor.
Window::~Window() = default;

bool Window::Open(const WindowOptions& options, std::string* error) {
    // Resetting impl_ runs the destructor, which undoes the steps done so far and leaves IsOpen
    // false. The reason is built as a string before the call, so it keeps SDL's message from
    // before the teardown.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        impl_.reset();
        return false;
    };
    std::string fontError;
    const std::string fontFile =
        options.fontFile.empty() ? FindCjkFontFile(DebianCjkFontFiles(), &fontError) : options.fontFile;
    if (fontFile.empty()) return fail(fontError);

    impl_ = std::make_unique<Impl>();
    Impl& w = *impl_;
    w.width = options.width;
    w.height = options.height;
    // Touches are fingers of their own, not a mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that brings the window forward is a touch too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A real display only: no off-screen or framebuffer stand-in when there is none.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // SDL reads the video driver hint while starting, so the hints have to be set before this.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display for the window (") + SDL_GetError() + ")");
    w.sdlStarted = true;
    if (TTF_Init() != 0) return fail(std::string("the font library cannot start (") + TTF_GetError() + ")");
    w.ttfStarted = true;
    // Face 0 is the Japanese one in the Noto collection. The 24 is only a starting size, as
    // Picture sets its own.
    w.font = TTF_OpenFontIndex(fontFile.c_str(), 24, 0);
    if (!w.font) return fail("the font " + fontFile + " cannot be opened (" + TTF_GetError() + ")");

    // The design resolution, made smaller (never larger) to fit the display.
    float scale = 1;
    // If the display's bounds cannot be read the scale stays 1. A 1000 by 2000 design on a usable
    // area of 1920 by 1000 takes the smaller ratio, 0.5, and opens at 500 by 1000.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(options.width),
                          static_cast<float>(usable.h) / static_cast<float>(options.height)});
    const int pixelWidth = std::max(1, static_cast<int>(std::floor(static_cast<float>(options.width) * scale)));
    const int pixelHeight = std::max(1, static_cast<int>(std::floor(static_cast<float>(options.height) * scale)));
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                                pixelHeight, SDL_WINDOW_SHOWN);
    if (!w.window) return fail(std::string("the window cannot be made (") + SDL_GetError() + ")");
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) return fail(std::string("the window cannot be drawn into (") + SDL_GetError() + ")");
    // Drawing and pointer positions in design pixels whatever the window's size.
    SDL_RenderSetLogicalSize(w.renderer, options.width, options.height);
    // The engine is given the design size, not the window's pixels, so its screen points match the
    // units used for drawing and touches.
    engine_.Get<Device>().SetScreen(options.width, options.height);
    return true;
}

bool Window::IsOpen() const { return impl_ && impl_->window; }

// Empties SDL's queue into Input. The left button is finger 0 and the right one finger 1; Ctrl
// held when the left button goes down adds a mirrored finger 1. That finger and the right button
// share an id, so each is refused while the other is held.
void Window::PumpEvents() {
    if (!IsOpen()) return;
    Impl& w = *impl_;
    Input& input = engine_.Get<Input>();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // As the quit box's "yes" does.
                engine_.Get<Device>().Quit();
                break;
            case SDL_MOUSEBUTTONDOWN: {
                const Vector2 p = w.ScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                if (event.button.button == SDL_BUTTON_LEFT && !w.left) {
                    w.left = true;
                    input.BeginTouch(0, p);
                    if ((SDL_GetModState() & KMOD_CTRL) && !w.right) {
                        w.pinch = true;
                        input.BeginTouch(1, w.Mirrored(p));
                    }
                } else if (event.button.button == SDL_BUTTON_RIGHT && !w.right && !w.pinch) {
                    w.right = true;
                    input.BeginTouch(1, p);
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                const Vector2 p = w.ScreenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                if (w.left) input.MoveTouch(0, p);
                if (w.pinch) input.MoveTouch(1, w.Mirrored(p));
                if (w.right) input.MoveTouch(1, p);
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                const Vector2 p = w.ScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                if (event.button.button == SDL_BUTTON_LEFT && w.left) {
                    w.left = false;
                    input.EndTouch(0, p);
                    // The pinch ends with the left button, even if Ctrl was let go earlier, so
                    // finger 1 is lifted here.
                    if (w.pinch) {
                        w.pinch = false;
                        input.EndTouch(1, w.Mirrored(p));
                    }
                } else if (event.button.button == SDL_BUTTON_RIGHT && w.right) {
                    w.right = false;
                    input.EndTouch(1, p);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives touch positions as fractions from the top left: (0.25, 0.25) on a 1000
                // by 2000 design becomes (250, 1500).
                const Vector2 p{event.tfinger.x * static_cast<float>(w.width),
                                (1 - event.tfinger.y) * static_cast<float>(w.height)};
                auto found = w.fingers.find(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) {
                    if (found != w.fingers.end()) break;
                    // Chosen before the map is written, because indexing `fingers` first would
                    // insert an entry with id 0 and make that id look taken.
                    const int id = w.FreeFinger();
                    w.fingers[event.tfinger.fingerId] = id;
                    input.BeginTouch(id, p);
                } else if (found != w.fingers.end()) {
                    if (event.type == SDL_FINGERMOTION) {
                        input.MoveTouch(found->second, p);
                    } else {
                        input.EndTouch(found->second, p);
                        w.fingers.erase(found);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are dropped, so holding Escape counts as one press.
                if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) input.PressKey(KeyCode::Escape);
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE) input.ReleaseKey(KeyCode::Escape);
                break;
            case SDL_WINDOWEVENT:
                // A window that loses the pointer's buttons (focus gone mid-press) lifts its fingers.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (w.left) input.CancelTouch(0);
                    if (w.right || w.pinch) input.CancelTouch(1);
                    // With the flags cleared, a button release that arrives later is ignored
                    // instead of ending a touch already cancelled.
                    w.left = w.right = w.pinch = false;
                }
                break;
            default:
                break;
        }
    }
}

// The list is kept in drawn_, so it still describes the last painted frame after this returns.
void Window::Draw() {
    if (!IsOpen()) return;
    drawn_ = BuildDrawList(engine_);
    impl_->Draw(drawn_);
}

// Hands both steps to the boot loop as callbacks and returns its result. They capture this window,
// which must stay alive until the loop ends.
long long Window::Run(Boot& boot, long long maxFrames) {
    return boot.Run(maxFrames, true, [this] { PumpEvents(); }, [this] { Draw(); });
}

unsigned long Window::NativeWindowId() const {
    if (!IsOpen()) return 0;
    SDL_SysWMinfo info;
    // SDL checks this version before filling the structure, so it must be set first. The result is
    // 0 for a closed window or a display other than X11.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(impl_->window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

// Goes from an engine point to a window pixel counted from the top left. With a 1000 by 2000
// design in a 500 by 1000 window, (200, 1500) becomes (100, 250).
Vector2 Window::WindowPixel(Vector2 screenPoint) const {
    if (!IsOpen()) return {};
    const float sx = static_cast<float>(PixelWidth()) / static_cast<float>(impl_->width);
    const float sy = static_cast<float>(PixelHeight()) / static_cast<float>(impl_->height);
    return {screenPoint.x * sx, (static_cast<float>(impl_->height) - screenPoint.y) * sy};
}

// Asks SDL for the current size; 0 while no window is open, which is why WindowPixel checks IsOpen
// before scaling.
int Window::PixelWidth() const {
    int w = 0, h = 0;
    if (IsOpen()) SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    if (IsOpen()) SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

}  // namespace engine

// Under LeakSanitizer (the sanitizer build): what the display's libraries keep for the life of the
// process (X11 and D-Bus connections' caches, the GL driver) is theirs, not a leak of the window's.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact C name and reads one pattern per line, so
    // every entry needs its newline.
    return "leak:libX11.so\nleak:libxcb\nleak:libSDL2\nleak:libdbus-1\nleak:libGLX\nleak:libGL.so\n"
           "leak:_dri.so\nleak:libLLVM\nleak:libglapi\n";
}
