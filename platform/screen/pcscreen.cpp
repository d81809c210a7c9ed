// pcscreen: the window of a virtual PC, titled with the program that runs. Shows the machine's visible
// page scaled by whole factors (centred on black; smoothly only when the window is smaller than the
// picture), turns keys into BIOS key codes (Cyrillic typing as CP866) and the mouse into driver state.
// It draws only when the screen changed or the cursor blinks, and sleeps in the event queue between.
// Closing the window ends the machine's programs; the window closes when the last of them has ended.
//
//     pcscreen                          the machine inherited in PC_MACHINE_FD (started by a program)
//     pcscreen [options] -- PROGRAM [ARGS]   a new machine running PROGRAM
//     --snapshot FILE   once the program waits for a key, writes the window as a PNG and closes it
//                       (also from the variable PC_SCREEN_SNAPSHOT)
#include <SDL.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/program.h"
#include "platform/pc/timer.h"
#include "platform/screen/bell.h"
#include "platform/screen/frame.h"
#include "platform/screen/key_input.h"
#include "platform/screen/launch.h"
#include "platform/screen/window_fit.h"

namespace {

constexpr Uint32 blink_period_ms = 267;
constexpr Uint32 check_period_ms = 30;  // the longest a change of the screen waits to be shown
constexpr Uint32 snapshot_settle_ms = 300;
constexpr Uint32 snapshot_give_up_ms = 30'000;
constexpr Uint32 no_program_give_up_ms = 10'000;

// Ends the machine's programs: they see the flag at their next poll; the signal ends one that polls not.
void end_programs(pc::Machine& m) {
    std::vector<int32_t> pids;
    {
        pc::MachineLock lock(m);
        m.host.quit_requested = 1;
        for (int32_t p : m.host.program_pids)
            if (p > 0) pids.push_back(p);
    }
    SDL_Delay(100);
    for (int32_t p : pids) kill(p, SIGTERM);
}

// Whether any program of the machine still runs; a program that ended without saying so counts as ended.
bool programs_running(pc::Machine& m) {
    pc::MachineLock lock(m);
    bool any = false;
    for (int32_t& p : m.host.program_pids) {
        if (p <= 0) continue;
        int status = 0;
        if (waitpid(p, &status, WNOHANG) == p || (kill(p, 0) != 0 && errno == ESRCH)) {
            p = 0;
            --m.host.programs_attached;
        } else {
            any = true;
        }
    }
    return any;
}

bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
}

pid_t start_program(const std::vector<std::string>& args) {
    pid_t pid = 0;
    if (const int error = screen::start_program(args, nullptr, pid); error != 0) {
        std::fprintf(stderr, "pcscreen: cannot start %s: %s\n", args[0].c_str(), std::strerror(error));
        return 0;
    }
    return pid;
}


// The window and what it shows. A frame is composed only when the screen changed or the blink phase
// changes a frame that blinks, and only the parts that differ from the frame shown before are scaled into
// the window's surface and sent to the display (a blinking cursor sends one cell). No GPU renderer: at
// rest the window costs next to nothing.
class Window {
public:
    // Titled with the program's name.
    bool open(const std::string& program) {
        title_ = title_of(program);
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 400,
                                   SDL_WINDOW_RESIZABLE);
        return window_ != nullptr && SDL_GetWindowSurface(window_) != nullptr;
    }

    void set_title(const std::string& program) {
        const std::string title = title_of(program);
        if (title != title_) SDL_SetWindowTitle(window_, title.c_str());
        title_ = title;
    }

    // Sizes the window to the largest whole multiple of the picture that fits the display, until the user
    // has sized it himself (or it is maximised).
    void fit(screen::Size picture) {
        if (user_sized_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) return;
        SDL_Rect usable{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
        const screen::Size size =
            screen::first_window_size({usable.w - left - right, usable.h - top - bottom}, picture);
        fitted_ = size;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (size == screen::Size{w, h}) return;
        SDL_SetWindowSize(window_, size.width, size.height);
        fitted_at_ = SDL_GetTicks();
        // Kept on the display: the top left corner inside the usable area.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        x = std::clamp(x, usable.x + left, std::max(usable.x + left, usable.x + usable.w - right - size.width));
        y = std::clamp(y, usable.y + top, std::max(usable.y + top, usable.y + usable.h - bottom - size.height));
        SDL_SetWindowPosition(window_, x, y);
        whole_ = true;
    }
    // Sized again once the system has given the window its borders.
    void refit() { fit({frame_.width, frame_.height}); }

    // A new size: the user's own unless it is the one fit() asked for, or one the system reports while it
    // still settles the window after that. The surface is drawn anew.
    void resized(int w, int h) {
        if (!(screen::Size{w, h} == fitted_) && SDL_GetTicks() - fitted_at_ > settle_ms) user_sized_ = true;
        whole_ = true;
    }

    // Composes the machine's screen and shows what changed.
    void show(const pc::Machine& m, bool blink_on) {
        screen::compose_frame(m, blink_on, next_);
        std::swap(frame_, next_);
        if (frame_.width != next_.width || frame_.height != next_.height) {
            fit({frame_.width, frame_.height});
            whole_ = true;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        const screen::Placement p = screen::place_picture({surface->w, surface->h}, {frame_.width, frame_.height});
        if (whole_ || !p.whole) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            draw(surface, p, {0, 0, frame_.width, frame_.height});
            SDL_UpdateWindowSurface(window_);
            whole_ = false;
            return;
        }
        std::vector<SDL_Rect> sent;
        for (const screen::FrameRect& r : screen::changed_rects(next_, frame_)) sent.push_back(draw(surface, p, r));
        if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    }

    // Sends the surface again (the window was uncovered).
    void repaint() { SDL_UpdateWindowSurface(window_); }

    // Writes the window as it shows the last frame, as a PNG.
    bool snapshot(const std::string& path) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return false;
        std::vector<uint8_t> rgb(static_cast<std::size_t>(surface->w) * surface->h * 3);
        if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGB24, rgb.data(), surface->w * 3) != 0)
            return false;
        return write_png(path, surface->w, surface->h, rgb);
    }

    // Driver coordinates of a point of the window.
    std::pair<int, int> to_driver(const pc::Machine& m, int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const screen::Size picture{frame_.width, frame_.height};
        const auto [px, py] = screen::window_to_picture(screen::place_picture({w, h}, picture), picture, x, y);
        return screen::frame_to_driver(m, frame_, px, py);
    }

    bool blinks() const { return frame_.blinks; }

    void close() {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    ~Window() { close(); }

private:
    static std::string title_of(const std::string& program) {
        return program.empty() ? "pcscreen" : program + " - pcscreen";
    }

    // Scales a rectangle of the frame into its place on the surface; the rectangle of the surface drawn.
    SDL_Rect draw(SDL_Surface* surface, const screen::Placement& p, const screen::FrameRect& r) {
        const uint32_t format = surface->format->format;
        if (p.whole && (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)) {
            // Every dot a k x k square, straight into the surface.
            const int k = p.width / frame_.width;
            const std::size_t width = static_cast<std::size_t>(r.width) * k;
            auto* base = static_cast<uint8_t*>(surface->pixels);
            for (int y = r.y; y < r.y + r.height; ++y) {
                const uint32_t* from = &frame_.pixels[static_cast<std::size_t>(y) * frame_.width + r.x];
                auto* first = reinterpret_cast<uint32_t*>(base + static_cast<std::ptrdiff_t>(p.y + y * k) * surface->pitch) +
                              p.x + r.x * k;
                for (int x = 0; x < r.width; ++x)
                    for (int i = 0; i < k; ++i) first[x * k + i] = from[x] | 0xFF000000u;
                for (int i = 1; i < k; ++i)
                    std::memcpy(reinterpret_cast<uint8_t*>(first) + static_cast<std::ptrdiff_t>(i) * surface->pitch, first,
                                width * 4);
            }
            return {p.x + r.x * k, p.y + r.y * k, r.width * k, r.height * k};
        }
        // Other surfaces, and the smooth scale below 1: through SDL's blitters, the whole picture.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(frame_.pixels.data(), frame_.width, frame_.height, 32,
                                                                  frame_.width * 4, SDL_PIXELFORMAT_RGB888);
        SDL_Rect target{p.x, p.y, p.width, p.height};
        if (picture) {
            if (!p.whole && format == SDL_PIXELFORMAT_RGB888)
                SDL_SoftStretchLinear(picture, nullptr, surface, &target);
            else
                SDL_BlitScaled(picture, nullptr, surface, &target);
            SDL_FreeSurface(picture);
        }
        return target;
    }

    SDL_Window* window_ = nullptr;
    screen::Frame frame_;  // shown
    screen::Frame next_;   // composed, then compared with the one shown
    std::string title_;
    static constexpr Uint32 settle_ms = 500;
    screen::Size fitted_;
    Uint32 fitted_at_ = 0;
    bool user_sized_ = false;
    bool whole_ = true;  // the whole surface is to be drawn anew
};

std::string base_name(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string snapshot_path;
    if (const char* s = std::getenv("PC_SCREEN_SNAPSHOT")) snapshot_path = s;
    std::vector<std::string> program;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--snapshot" && i + 1 < argc) {
            snapshot_path = argv[++i];
        } else if (a == "--") {
            for (++i; i < argc; ++i) program.emplace_back(argv[i]);
        } else {
            std::fputs("usage: pcscreen [--snapshot FILE] [-- PROGRAM [ARGS]]\n", stderr);
            return 2;
        }
    }
    unsetenv("PC_SCREEN_SNAPSHOT");  // not for the windows of programs started later

    if (program.empty() && !pc::attach_inherited_machine()) {
        std::fputs("pcscreen: no machine to show; start a DOS program, or pcscreen -- PROGRAM\n", stderr);
        return 1;
    }
    // The window's surface as the display's own shared-memory image, not through a GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pcscreen: no display for the window: %s\n", SDL_GetError());
        return 1;
    }
    Window window;
    if (!window.open(program.empty() ? "" : base_name(program[0]))) {
        std::fprintf(stderr, "pcscreen: no window: %s\n", SDL_GetError());
        return 1;
    }

    pid_t child = 0;
    if (!program.empty()) {
        if (!pc::create_shared_machine()) {
            std::fputs("pcscreen: cannot create the virtual PC\n", stderr);
            return 1;
        }
        pc::set_virtual_clock(pc::machine(), false);
    }
    pc::Machine& m = pc::machine();
    {
        pc::MachineLock lock(m);
        m.host.front_end_pid = getpid();
    }
    if (!program.empty() && (child = start_program(program)) == 0) return 1;

    screen::KeyInput keys;
    keys.sync_locks(m, SDL_GetModState());
    screen::Bell bell;
    bell.update(m);
    SDL_ShowCursor(SDL_DISABLE);  // over the window the PC's pointer is the only one
    bool seen_program = false;
    const Uint32 started = SDL_GetTicks();
    Uint32 idle_since = 0;
    int exit_status = 0;
    SDL_StartTextInput();

    uint32_t shown_changes = screen::screen_changes(m);
    bool blink_on = true;
    Uint32 next_check = started;
    window.show(m, blink_on);

    for (bool running = true; running;) {
        // Sleep in the event queue until an event, the next blink or the next look at the machine.
        Uint32 now = SDL_GetTicks();
        Uint32 wake = next_check;
        const Uint32 next_blink = (now / blink_period_ms + 1) * blink_period_ms;
        if (window.blinks()) wake = std::min(wake, next_blink);
        SDL_Event e;
        bool have_event = SDL_WaitEventTimeout(&e, static_cast<int>(wake > now ? wake - now : 0)) == 1;
        bool repaint = false, redraw = false;
        for (; have_event && running; have_event = SDL_PollEvent(&e) == 1) {
            switch (e.type) {
                case SDL_QUIT:
                    end_programs(m);
                    running = false;
                    break;
                case SDL_KEYDOWN: keys.key_down(m, e.key.keysym, e.key.repeat != 0); break;
                case SDL_KEYUP: keys.key_up(m, e.key.keysym); break;
                case SDL_TEXTINPUT: keys.text(m, e.text.text); break;
                case SDL_MOUSEMOTION: {
                    const auto [x, y] = window.to_driver(m, e.motion.x, e.motion.y);
                    pc::mouse_moved(m, x, y);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const auto [x, y] = window.to_driver(m, e.button.x, e.button.y);
                    pc::mouse_moved(m, x, y);
                    const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
                    pc::mouse_button(m, button, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SHOWN) window.refit();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) keys.sync_locks(m, SDL_GetModState());
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        window.resized(e.window.data1, e.window.data2);
                        redraw = true;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) repaint = true;
                    break;
                default: break;
            }
        }
        keys.flush(m);
        if (!running) break;

        now = SDL_GetTicks();
        if (now >= next_check) {
            next_check = now + check_period_ms;
            keys.deliver(m);
            bell.update(m);
            window.set_title(pc::running_program_name(m));

            // The snapshot is of the frame last shown: what the window showed at this moment.
            if (!snapshot_path.empty()) {
                bool idle = false;
                {
                    pc::MachineLock lock(m);
                    idle = m.host.idle_waiting != 0;
                }
                idle_since = idle ? (idle_since ? idle_since : now) : 0;
                const bool give_up = now - started > snapshot_give_up_ms;
                if ((idle_since && now - idle_since > snapshot_settle_ms) || give_up) {
                    if (!window.snapshot(snapshot_path) || give_up) exit_status = 1;
                    end_programs(m);
                    break;
                }
            }

            // The window closes when the last program has ended (or when none came within a while).
            if (programs_running(m)) {
                seen_program = true;
            } else if (seen_program || (child && waitpid(child, nullptr, WNOHANG) == child) ||
                       (!child && now - started > no_program_give_up_ms)) {
                break;
            }
        }

        const uint32_t changes = screen::screen_changes(m);
        const bool phase = (now / blink_period_ms) % 2 == 0;
        if (redraw || changes != shown_changes || (window.blinks() && phase != blink_on)) {
            shown_changes = changes;
            blink_on = phase;
            window.show(m, blink_on);
        } else if (repaint) {
            window.repaint();
        }
    }
    if (child) waitpid(child, nullptr, 0);
    window.close();
    bell.close();
    SDL_Quit();
    return exit_status;
}
