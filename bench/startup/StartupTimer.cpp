// SPDX-License-Identifier: GPL-3.0-or-later
// Measures from outside how long a program takes from its launch until its
// main window is first painted, and its peak memory, on an X server (run it
// under Xvfb started with -noreset and no window manager). Runs two programs
// in alternation and prints the medians and their ratios.
//
// "Painted" is seen with X events, not by polling: a top-level window gets a
// Damage object as soon as it is created, its MapNotify marks it shown, and the
// first Damage report on it after that is the first frame the program drew.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the program may cost beside the minimal window: a tenth more time to
// its first frame, a twentieth more memory.
constexpr double PaintTarget = 1.1;
constexpr double MemoryTarget = 1.05;

struct Measurement {
    bool ok = false;
    double mapMs = 0;    // launch to MapNotify of the first top-level window
    double paintMs = 0;  // launch to the first damage of that window after its map
    long peakKiB = 0;    // ru_maxrss of the process over its whole run
};

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window's Damage object may outlive the window by a moment; the server's
// complaint about that is of no interest.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Reads VmHWM (the process's resident high-water mark) while it still runs.
long VmHighWaterKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

class Timer {
public:
    Timer(Display* display, int damageEventBase, int settleMs, int timeoutMs)
        : display_(display), damageEventBase_(damageEventBase), settleMs_(settleMs),
          timeoutMs_(timeoutMs), root_(DefaultRootWindow(display))
    {
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
    }

    Measurement Run(const std::string& program)
    {
        DrainEvents();
        Measurement m;
        std::map<Window, Damage> damages;
        Window shown = 0;
        const Clock::time_point launch = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            std::perror(program.c_str());
            _exit(127);
        }
        if (pid < 0) {
            std::perror("fork");
            return m;
        }
        const Clock::time_point deadline = launch + std::chrono::milliseconds(timeoutMs_);
        while (!m.ok && WaitForEvent(deadline)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root_ &&
                !event.xcreatewindow.override_redirect) {
                // Raw rectangles: every drawing is reported, so nothing needs re-arming.
                damages[event.xcreatewindow.window] =
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
                XFlush(display_);
            } else if (event.type == MapNotify && shown == 0 && damages.count(event.xmap.window) &&
                       !event.xmap.override_redirect) {
                shown = event.xmap.window;
                m.mapMs = MillisecondsSince(launch);
            } else if (event.type == damageEventBase_ + XDamageNotify) {
                auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
                if (shown != 0 && damage->drawable == shown) {
                    m.paintMs = MillisecondsSince(launch);
                    m.ok = true;
                }
            }
        }
        // Let it settle as a user would see it, then end it and read its peak.
        if (m.ok) {
            const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(settleMs_);
            while (WaitForEvent(settled)) {
                XEvent event;
                XNextEvent(display_, &event);
            }
        }
        const long hwm = VmHighWaterKiB(pid);
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        m.peakKiB = std::max(static_cast<long>(usage.ru_maxrss), hwm);
        for (auto& [window, damage] : damages) XDamageDestroy(display_, damage);
        XSync(display_, False);
        return m;
    }

private:
    // Waits until an event is queued or the deadline passes. The connection
    // can become readable with less than a whole event (or with a reply Xlib
    // takes for itself), so a wake-up without an event waits on.
    bool WaitForEvent(Clock::time_point deadline)
    {
        while (!XPending(display_)) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left));
        }
        return true;
    }

    void DrainEvents()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
    int damageEventBase_;
    int settleMs_;
    int timeoutMs_;
    Window root_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
    std::string name;
    std::string program;
    std::vector<double> mapMs, paintMs, peakKiB;
};

void Record(Series& s, const Measurement& m, int run)
{
    std::printf("%4d  %-12s %10.1f %10.1f %10ld\n", run, s.name.c_str(), m.mapMs, m.paintMs,
                m.peakKiB);
    s.mapMs.push_back(m.mapMs);
    s.paintMs.push_back(m.paintMs);
    s.peakKiB.push_back(static_cast<double>(m.peakKiB));
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: startup-timer [--runs N] [--settle MS] NAME=PROGRAM NAME=PROGRAM\n"
                 "  runs the two programs in alternation on $DISPLAY and compares the first\n"
                 "  with the second\n");
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 20, settleMs = 500;
    std::vector<Series> series;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--settle" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (auto eq = arg.find('='); eq != std::string::npos)
            series.push_back({arg.substr(0, eq), arg.substr(eq + 1), {}, {}, {}});
        else {
            Usage();
            return 2;
        }
    }
    if (series.size() != 2 || runs < 1) {
        Usage();
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-timer: cannot open the display '%s'\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    int damageEventBase = 0, damageErrorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
        std::fprintf(stderr, "startup-timer: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    Timer timer(display, damageEventBase, settleMs, 20000);

    // One unrecorded run of each warms the font and file caches.
    for (Series& s : series)
        if (!timer.Run(s.program).ok) {
            std::fprintf(stderr, "startup-timer: %s showed no painted window\n", s.program.c_str());
            return 1;
        }

    std::printf("%4s  %-12s %10s %10s %10s\n", "run", "program", "map ms", "paint ms", "peak KiB");
    for (int run = 1; run <= runs; ++run) {
        // ABBA order, so that neither program always runs right after the other.
        const int first = (run % 2) ? 0 : 1;
        for (int k : {first, 1 - first}) {
            Measurement m = timer.Run(series[k].program);
            if (!m.ok) {
                std::fprintf(stderr, "startup-timer: %s showed no painted window in run %d\n",
                             series[k].program.c_str(), run);
                return 1;
            }
            Record(series[k], m, run);
        }
    }

    const Series &a = series[0], &b = series[1];
    std::printf("\nmedians over %d runs each\n", runs);
    for (const Series* s : {&a, &b})
        std::printf("  %-12s first paint %7.1f ms   map %7.1f ms   peak memory %8.0f KiB\n",
                    s->name.c_str(), Median(s->paintMs), Median(s->mapMs), Median(s->peakKiB));
    const double paintRatio = Median(a.paintMs) / Median(b.paintMs);
    const double memoryRatio = Median(a.peakKiB) / Median(b.peakKiB);
    std::printf("\n%s / %s\n", a.name.c_str(), b.name.c_str());
    std::printf("  launch to first paint  %5.2fx   (target <= %.2fx: %s)\n", paintRatio,
                PaintTarget, paintRatio <= PaintTarget ? "met" : "MISSED");
    std::printf("  peak memory            %5.2fx   (target <= %.2fx: %s)\n", memoryRatio,
                MemoryTarget, memoryRatio <= MemoryTarget ? "met" : "MISSED");
    XCloseDisplay(display);
    return 0;
}
