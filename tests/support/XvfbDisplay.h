#pragma once
// A display of the test's own: Xvfb started on a free display number (the server picks it and writes
// it to a pipe once it takes connections), a connection of the test's own to it, and the player's hand
// on it: real X input events through XTest, the window manager's close, and screenshots of a window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace window_tests {

// The pixels of a window as the display shows them.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
    uint32_t At(int x, int y) const {
        return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

class XvfbDisplay {
public:
    XvfbDisplay(int width, int height) {
        int ready[2];
        if (pipe(ready) != 0) {
            error_ = "no pipe for the display number";
            return;
        }
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string fd = std::to_string(ready[1]);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes the number once the display accepts connections; the read ends then, or when Xvfb
        // ends without one.
        std::string number;
        char c;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            error_ = "Xvfb did not start (scripts/setup installs it)";
            return;
        }
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) {
            error_ = "the display " + name_ + " takes no connection";
            return;
        }
        int event, error, major, minor;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) error_ = "the display has no XTest";
        // Xvfb draws in software whatever the renderer; SDL's own software renderer (inherited by a client
        // started from the test) keeps the GL driver out of the process, whose exit-time leftovers the
        // sanitizer build's leak checker would report from frames it cannot name.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    ~XvfbDisplay() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Empty when the display is up.
    const std::string& Error() const { return error_; }
    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

    // The pointer to a pixel of the window (from its top-left corner), as the mouse moves it.
    void MoveTo(unsigned long window, int x, int y) {
        int rootX = 0, rootY = 0;
        ::Window child;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
        XFlush(display_);
    }
    void Button(unsigned int button, bool down) {
        XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
        XFlush(display_);
    }
    void Key(KeySym key, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), down ? True : False, CurrentTime);
        XFlush(display_);
    }
    // What a window manager sends when the player closes the window.
    void Close(unsigned long window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    Screenshot Capture(unsigned long window, int width, int height) {
        Screenshot shot;
        XSync(display_, False);
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.width = width;
        shot.height = height;
        shot.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                shot.rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return shot;
    }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
    Display* display_ = nullptr;
};

}  // namespace window_tests
