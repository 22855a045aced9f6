// Starts the launcher and watches the screen: how long until the window shows its background
// and buttons as they finally settle, then idle CPU over ten seconds and the launcher's memory.
//
// Usage: first_frame_probe LAUNCHER SKIN_DIR
// Runs on the X display in $DISPLAY (an Xvfb one in scripts/bench-launcher).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One watched point: its offset inside the 800 x 600 window, the colour it ends on after the 3 s
// watch, and the time from launch after which it kept that colour.
struct Sample {
    int x, y;             // window coordinates
    unsigned long final;  // the pixel once everything has settled
    double firstMatchMs = -1;
};

// Reads from the root window, so it sees whatever is on screen at that spot. Masking to 24 bits
// ignores any alpha or padding byte. The ~0ul returned on failure can never equal a masked pixel,
// so a failed read counts as a different colour.
unsigned long PixelAt(Display* d, int x, int y) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0ul;
    unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// The command name in parentheses may contain spaces, so parsing starts after the last ')'. Fields
// 14 and 15 are user and system time in clock ticks, and dividing by _SC_CLK_TCK gives seconds. An
// unreadable file gives 0.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    size_t close = s.rfind(')');
    if (close == std::string::npos) return 0;
    // Skipping the ')' and the space that follows makes the stream start at field 3.
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

// Each matching line has its runs of spaces squeezed to one, so "Pss:      1234 kB" prints as
// "Pss: 1234 kB". The result is empty when the file cannot be read.
std::string Rollup(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("Pss:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0 ||
            line.rfind("Rss:", 0) == 0) {
            std::string compact;
            bool space = false;
            for (char c : line) {
                if (c == ' ') {
                    space = true;
                    continue;
                }
                if (space && !compact.empty()) compact += ' ';
                space = false;
                compact += c;
            }
            out += "  " + compact;
        }
    }
    return out;
}

std::string Command(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string s;
    std::getline(in, s);
    return s;
}

// Takes one snapshot of every pid/ppid pair, then walks depth-first from root, collecting
// children, grandchildren and so on. A process started after the snapshot is not seen.
std::vector<pid_t> Descendants(pid_t root) {
    std::vector<pid_t> all;
    FILE* ps = popen("ps -e -o pid=,ppid=", "r");
    if (!ps) return all;
    std::vector<std::pair<pid_t, pid_t>> pairs;
    int pid, ppid;
    while (fscanf(ps, "%d %d", &pid, &ppid) == 2) pairs.push_back({pid, ppid});
    pclose(ps);
    std::vector<pid_t> frontier{root};
    while (!frontier.empty()) {
        pid_t p = frontier.back();
        frontier.pop_back();
        for (auto [c, pp] : pairs)
            if (pp == p) {
                all.push_back(c);
                frontier.push_back(c);
            }
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAUNCHER SKIN_DIR\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const int screenW = DisplayWidth(d, DefaultScreen(d));
    const int screenH = DisplayHeight(d, DefaultScreen(d));
    // The launcher's window is taken to be centred on the screen, and every sample offset is
    // relative to that corner.
    const int left = (screenW - 800) / 2, top = (screenH - 600) / 2;

    // Background spots away from the pane, and the middle of each button's box.
    std::vector<Sample> samples = {{20, 580, 0}, {790, 590, 0}, {620, 20, 0}};
    // Top-left corners of the buttons in the launcher's tick order. The +20, +12 offset below
    // lands inside each 128 x 50 hit box.
    const int buttons[][2] = {{478, 32},  {470, 365}, {495, 77},  {495, 132},
                              {504, 178}, {480, 315}, {503, 221}, {500, 268}};
    for (auto& b : buttons) samples.push_back({b[0] + 20, b[1] + 12, 0});

    // Colours before launch; they are used only to warn when nothing on screen changed.
    std::vector<unsigned long> before;
    for (auto& s : samples) before.push_back(PixelAt(d, left + s.x, top + s.y));

    // Timing starts before the fork, so process start-up counts towards the first frame.
    const auto start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        // The launcher opens relative paths such as Ini/PlayMask.rgn, so it must run from the skin
        // directory; exit code 127 marks a failed chdir or exec.
        if (chdir(argv[2]) != 0) _exit(127);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }

    // Watch for 3 s, keeping every reading with its time.
    struct Reading {
        double ms;
        std::vector<unsigned long> pixels;
    };
    std::vector<Reading> readings;
    while (Clock::now() - start < std::chrono::seconds(3)) {
        Reading r{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), {}};
        for (auto& s : samples) r.pixels.push_back(PixelAt(d, left + s.x, top + s.y));
        readings.push_back(std::move(r));
        // Polling flat out would compete with the launcher and the X server for the CPU.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (size_t i = 0; i < samples.size(); ++i) samples[i].final = readings.back().pixels[i];
    // A sample's first frame is the first reading from which it stays at its final value.
    double firstFrame = 0;
    // Scans backwards while the pixel still equals its final value. For example, readings at 0, 2,
    // 4 and 6 ms showing A, B, C, C stop at B and settle at 4 ms. The maximum over all samples is
    // the time by which every sample had settled.
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = readings.back().ms;
        for (size_t k = readings.size(); k-- > 0;) {
            if (readings[k].pixels[i] != samples[i].final) break;
            t = readings[k].ms;
        }
        firstFrame = std::max(firstFrame, t);
        samples[i].firstMatchMs = t;
    }
    size_t unchanged = 0;
    for (size_t i = 0; i < samples.size(); ++i) unchanged += before[i] == samples[i].final;
    // The poll figure is 3000 ms divided by the reading count, which is an average interval.
    std::printf("first frame with background and buttons: %.1f ms (%zu readings, poll %.1f ms)\n",
                firstFrame, readings.size(), 3000.0 / readings.size());
    for (const Sample& s : samples)
        std::printf("  (%d, %d) settled at %.1f ms to #%06lx\n", s.x, s.y, s.firstMatchMs, s.final);
    if (unchanged == samples.size()) std::printf("warning: the screen did not change\n");

    double cpu0 = CpuSeconds(child);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    double cpu1 = CpuSeconds(child);
    // CPU seconds over 10 s, times 100 for a percentage: 0.05 s prints 0.50%.
    std::printf("idle CPU over 10 s: %.2f%% of one core\n", (cpu1 - cpu0) * 10.0);
    std::printf("launcher (%d):%s\n", child, Rollup(child).c_str());
    for (pid_t p : Descendants(child))
        std::printf("  child %s (%d):%s\n", Command(p).c_str(), p, Rollup(p).c_str());

    // Only the launcher is signalled; waitpid reaps it.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
