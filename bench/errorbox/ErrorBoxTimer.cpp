// SPDX-License-Identifier: GPL-3.0-or-later
// Measures from outside how long the error box takes to appear for a long
// field text: starts the program on an X server (run it under Xvfb started
// with -noreset and no window manager), opens Section 1 from the chooser,
// pastes N characters into its first field from a clipboard this timer owns,
// waits until the program is idle again, clicks "Расчитать" and times the
// click's release to the MapNotify of the box. Prints the median for each
// length and the time per character, which stays flat when the cost grows in
// proportion to the text.
//
// The input is synthesised with XTest: keys in the chooser, a click at the
// button's stored place in Section 1 (without a window manager a window's
// client area is where its layout puts it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Section 1's button at its stored place in the window's client area.
constexpr int CalculateX = 456 + 121 / 2, CalculateY = 480 + 25 / 2;

// The user and system time the process has used, in clock ticks.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

class Session {
public:
    Session(Display* display, std::string text) : display_(display), text_(std::move(text))
    {
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        // A window of our own owns the clipboard.
        owner_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        XSetSelectionOwner(display_, clipboard_, owner_, CurrentTime);
        XSync(display_, False);
    }
    ~Session()
    {
        XDestroyWindow(display_, owner_);
        XSync(display_, False);
    }

    // Press to map of the box in milliseconds, or nothing when a step failed.
    std::optional<double> Run(const std::string& program)
    {
        Drain();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            std::perror(program.c_str());
            _exit(127);
        }
        if (pid < 0) return std::nullopt;
        std::optional<double> result = Drive(pid);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return result;
    }

private:
    std::optional<double> Drive(pid_t pid)
    {
        const std::optional<Window> chooser = WaitForNewMap(10000);
        if (!chooser) return Fail("the chooser never appeared");
        WaitUntilIdle(pid);
        XSetInputFocus(display_, *chooser, RevertToParent, CurrentTime);
        TypeKey(XK_1);  // completes the first section's entry
        WaitUntilIdle(pid);
        TypeKey(XK_Tab);  // to "Открыть", which Return presses
        TypeKey(XK_Return);
        const std::optional<Window> section = WaitForNewMap(10000);
        if (!section) return Fail("Section 1 never appeared");
        WaitUntilIdle(pid);
        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates(display_, *section, root_, 0, 0, &left, &top, &child);
        // The first field has the focus; Ctrl+V pastes the clipboard over its text.
        XSetInputFocus(display_, *section, RevertToParent, CurrentTime);
        PressWith(XK_Control_L, XK_v);
        WaitUntilIdle(pid);

        MoveTo(left + CalculateX, top + CalculateY);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
        const Clock::time_point pressed = Clock::now();
        const std::optional<Window> box = WaitForNewMap(120000);
        if (!box) return Fail("no error box appeared");
        return MillisecondsSince(pressed);
    }

    std::optional<double> Fail(const char* what)
    {
        std::fprintf(stderr, "errorbox-timer: %s\n", what);
        return std::nullopt;
    }

    // The next top-level window mapped that was not seen before; answers
    // clipboard requests meanwhile.
    std::optional<Window> WaitForNewMap(int timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        while (MillisecondsSince(start) < timeoutMs) {
            if (!WaitForEvent(timeoutMs - static_cast<int>(MillisecondsSince(start)))) continue;
            XEvent event;
            XNextEvent(display_, &event);
            if (Answer(event)) continue;
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                event.xmap.event == root_ && !seen_.count(event.xmap.window)) {
                seen_.insert(event.xmap.window);
                return event.xmap.window;
            }
        }
        return std::nullopt;
    }

    // Idle: no processor time used for 300 ms in a row.
    void WaitUntilIdle(pid_t pid)
    {
        long last = CpuTicks(pid);
        Clock::time_point quietSince = Clock::now();
        const Clock::time_point start = Clock::now();
        while (MillisecondsSince(quietSince) < 300 && MillisecondsSince(start) < 120000) {
            if (WaitForEvent(20)) {
                XEvent event;
                XNextEvent(display_, &event);
                Answer(event);
            }
            const long now = CpuTicks(pid);
            if (now != last) {
                last = now;
                quietSince = Clock::now();
            }
        }
    }

    // Serves the text as UTF-8 to whoever asks for the clipboard.
    bool Answer(const XEvent& event)
    {
        if (event.type != SelectionRequest) return false;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets_) {
            const Atom offered[] = {targets_, utf8_};
            XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 2);
        } else if (request.target == utf8_) {
            XChangeProperty(display_, request.requestor, request.property, utf8_, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(text_.data()),
                            static_cast<int>(text_.size()));
        } else {
            reply.property = None;
        }
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display_);
        return true;
    }

    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }

    void Click(int x, int y)
    {
        MoveTo(x, y);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }

    void TypeKey(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
    }

    void PressWith(KeySym modifier, KeySym key)
    {
        const KeyCode held = XKeysymToKeycode(display_, modifier);
        XTestFakeKeyEvent(display_, held, True, CurrentTime);
        TypeKey(key);
        XTestFakeKeyEvent(display_, held, False, CurrentTime);
        XFlush(display_);
    }

    bool WaitForEvent(int timeoutMs)
    {
        if (XPending(display_)) return true;
        if (timeoutMs <= 0) return false;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        return poll(&fd, 1, timeoutMs) > 0 && XPending(display_);
    }

    void Drain()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            Answer(event);
        }
        seen_.clear();
    }

    Display* display_;
    std::string text_;
    Window root_ = 0, owner_ = 0;
    Atom clipboard_ = 0, utf8_ = 0, targets_ = 0;
    std::set<Window> seen_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Usage()
{
    std::fprintf(stderr, "usage: errorbox-timer [--runs N] [--lengths A,B,...] PROGRAM\n"
                         "  times press to error box on $DISPLAY for a field text of each length\n"
                         "  (default 10000,100000,1000000 characters, 3 runs each)\n");
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    std::vector<long> lengths{10000, 100000, 1000000};
    std::string program;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--lengths" && i + 1 < argc) {
            lengths.clear();
            std::istringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');)
                lengths.push_back(std::atol(item.c_str()));
        } else if (program.empty() && arg.rfind("--", 0) != 0) {
            program = arg;
        } else {
            Usage();
            return 2;
        }
    }
    if (program.empty() || runs < 1 || lengths.empty()) {
        Usage();
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "errorbox-timer: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "errorbox-timer: the X server has no XTEST extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);

    std::printf("%10s %4s %12s\n", "characters", "run", "press to map");
    std::vector<std::pair<long, double>> medians;
    for (long length : lengths) {
        // Letters are no integer, so the first field is rejected with its whole text.
        Session session(display, std::string(static_cast<std::size_t>(length), 'x'));
        std::vector<double> times;
        for (int run = 1; run <= runs; ++run) {
            const std::optional<double> ms = session.Run(program);
            if (!ms) return 1;
            std::printf("%10ld %4d %9.1f ms\n", length, run, *ms);
            std::fflush(stdout);
            times.push_back(*ms);
        }
        medians.emplace_back(length, Median(times));
    }
    std::printf("\nmedians over %d runs\n%10s %12s %16s\n", runs, "characters", "press to map",
                "per 10^4 chars");
    for (const auto& [length, ms] : medians)
        std::printf("%10ld %9.1f ms %13.2f ms\n", length, ms,
                    ms * 1e4 / static_cast<double>(length));
    XCloseDisplay(display);
    return 0;
}
