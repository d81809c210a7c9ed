// pcscreen: the window of a virtual PC. Shows the machine's visible page scaled to the window, turns keys
// into BIOS key codes (Cyrillic typing as CP866) and the mouse into driver state. Closing the window ends
// the machine's programs; the window closes when the last of them has ended.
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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/timer.h"
#include "platform/screen/frame.h"
#include "platform/screen/launch.h"

namespace {

constexpr Uint32 blink_period_ms = 267;
constexpr Uint32 snapshot_settle_ms = 300;
constexpr Uint32 snapshot_give_up_ms = 30'000;
constexpr Uint32 no_program_give_up_ms = 10'000;

// The key name of a key press that text input does not cover (function keys, grey keys, Ctrl and Alt
// combinations), for pc::key_by_name; empty for keys typed as text.
std::string key_name(const SDL_Keysym& k) {
    const SDL_Keymod mods = static_cast<SDL_Keymod>(k.mod);
    const bool ctrl = mods & KMOD_CTRL, alt = mods & KMOD_ALT, shift = mods & KMOD_SHIFT;
    const std::string prefix = alt ? "Alt+" : ctrl ? "Ctrl+" : shift ? "Shift+" : "";
    std::string base;
    if (k.sym >= SDLK_F1 && k.sym <= SDLK_F12) base.append("F").append(std::to_string(k.sym - SDLK_F1 + 1));
    switch (k.sym) {
        case SDLK_UP: base = "Up"; break;
        case SDLK_DOWN: base = "Down"; break;
        case SDLK_LEFT: base = "Left"; break;
        case SDLK_RIGHT: base = "Right"; break;
        case SDLK_HOME: base = "Home"; break;
        case SDLK_END: base = "End"; break;
        case SDLK_PAGEUP: base = "PgUp"; break;
        case SDLK_PAGEDOWN: base = "PgDn"; break;
        case SDLK_INSERT: base = "Ins"; break;
        case SDLK_DELETE: base = "Del"; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: base = "Enter"; break;
        case SDLK_ESCAPE: base = "Esc"; break;
        case SDLK_BACKSPACE: base = "Backspace"; break;
        case SDLK_TAB: base = "Tab"; break;
        default: break;
    }
    if (base.empty() && (ctrl || alt)) {
        // Letters and digits by their place on the keyboard, whatever the layout.
        if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
            base = std::string(1, static_cast<char>('a' + (k.scancode - SDL_SCANCODE_A)));
        else if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
            base = std::string(1, static_cast<char>('1' + (k.scancode - SDL_SCANCODE_1)));
        else if (k.scancode == SDL_SCANCODE_0)
            base = "0";
        else if (k.scancode == SDL_SCANCODE_SPACE)
            base = "Space";
    }
    return base.empty() ? "" : prefix + base;
}

uint8_t shift_flags(SDL_Keymod mods) {
    uint8_t f = 0;
    if (mods & KMOD_RSHIFT) f |= pc::shift_right;
    if (mods & KMOD_LSHIFT) f |= pc::shift_left;
    if (mods & KMOD_CTRL) f |= pc::shift_ctrl;
    if (mods & KMOD_ALT) f |= pc::shift_alt;
    return f;
}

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

bool snapshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    std::vector<uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) return false;
    return write_png(path, w, h, rgb);
}

pid_t start_program(const std::vector<std::string>& args) {
    pid_t pid = 0;
    if (const int error = screen::start_program(args, nullptr, pid); error != 0) {
        std::fprintf(stderr, "pcscreen: cannot start %s: %s\n", args[0].c_str(), std::strerror(error));
        return 0;
    }
    return pid;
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pcscreen: no display for the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Virtual PC", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 800,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "pcscreen: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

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

    SDL_Texture* texture = nullptr;
    int texture_w = 0, texture_h = 0;
    screen::Frame frame;
    bool seen_program = false;
    const Uint32 started = SDL_GetTicks();
    Uint32 idle_since = 0;
    int exit_status = 0;
    SDL_StartTextInput();

    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    end_programs(m);
                    running = false;
                    break;
                case SDL_KEYDOWN: {
                    pc::set_shift_state(m, shift_flags(static_cast<SDL_Keymod>(e.key.keysym.mod)));
                    const std::string name = key_name(e.key.keysym);
                    if (const auto key = name.empty() ? std::nullopt : pc::key_by_name(name)) pc::push_key(m, *key);
                    break;
                }
                case SDL_KEYUP:
                    pc::set_shift_state(m, shift_flags(SDL_GetModState()));
                    break;
                case SDL_TEXTINPUT:
                    if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) break;
                    for (const char c : cp866::from_utf8(e.text.text)) pc::push_key(m, pc::key_for_char(static_cast<unsigned char>(c)));
                    break;
                case SDL_MOUSEMOTION: {
                    const auto [x, y] = screen::frame_to_driver(m, frame, e.motion.x, e.motion.y);
                    pc::mouse_moved(m, x, y);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    const auto [x, y] = screen::frame_to_driver(m, frame, e.button.x, e.button.y);
                    pc::mouse_moved(m, x, y);
                    const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
                    pc::mouse_button(m, button, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                default: break;
            }
        }
        if (!running) break;

        const Uint32 now = SDL_GetTicks();
        screen::compose_frame(m, (now / blink_period_ms) % 2 == 0, frame);
        if (!texture || texture_w != frame.width || texture_h != frame.height) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
            texture_w = frame.width;
            texture_h = frame.height;
            SDL_RenderSetLogicalSize(renderer, frame.width, frame.height);
        }
        SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);

        if (!snapshot_path.empty()) {
            bool idle = false;
            {
                pc::MachineLock lock(m);
                idle = m.host.idle_waiting != 0;
            }
            idle_since = idle ? (idle_since ? idle_since : now) : 0;
            const bool give_up = now - started > snapshot_give_up_ms;
            if ((idle_since && now - idle_since > snapshot_settle_ms) || give_up) {
                if (!snapshot(renderer, snapshot_path) || give_up) exit_status = 1;
                end_programs(m);
                running = false;
            }
        }
        SDL_RenderPresent(renderer);

        // The window closes when the last program has ended (or when none came within a while).
        if (programs_running(m)) {
            seen_program = true;
        } else if (seen_program || (child && waitpid(child, nullptr, WNOHANG) == child) ||
                   (!child && now - started > no_program_give_up_ms)) {
            running = false;
        }
        SDL_Delay(16);
    }
    if (child) waitpid(child, nullptr, 0);
    SDL_Quit();
    return exit_status;
}
