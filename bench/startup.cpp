// Start-up time of the program: from starting the process until its first
// frame is presented, headless. Each run starts build/adv --headless
// --frames 1 and times the moment its log line "first frame presented"
// arrives on the pipe: once with the first scene of a plain start, once
// with the test scene (a template with a picture and a Japanese line, so
// the font and picture loading count too). The "inProcessMs" counter is the program's own
// figure (from its static initialisation to the present).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ProgramPath() {
    const char* dir = std::getenv("ADV_BUILD_DIR");
    return std::string(dir && *dir ? dir : ADV_BUILD_DIR) + "/adv";
}

// Runs the program once; returns the seconds to the first present (or a
// negative number when it never reported one) and its own figure in ms.
double RunOnce(const std::string& userDir, const char* scene, double& inProcessMs) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::string program = ProgramPath();
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        if (scene)
            ::execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--user-dir", userDir.c_str(),
                    "--scene", scene, static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--user-dir", userDir.c_str(),
                    static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string text;
    double seconds = -1;
    char buf[4096];
    const std::string marker = "first frame presented ";
    while (true) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        size_t at = text.find(marker);
        if (seconds < 0 && at != std::string::npos && text.find('\n', at) != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            inProcessMs = std::atof(text.c_str() + at + marker.size());
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seconds;
}

void StartupToFirstPresent(benchmark::State& state, const char* scene) {
    std::string userDir = (std::filesystem::temp_directory_path() / ("adv-bench-startup-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(userDir);
    double inProcess = 0;
    for (auto _ : state) {
        double s = RunOnce(userDir, scene, inProcess);
        if (s < 0) {
            state.SkipWithError("the program reported no presented frame");
            break;
        }
        state.SetIterationTime(s);
    }
    state.counters["inProcessMs"] = inProcess;
    std::filesystem::remove_all(userDir);
}

void BM_StartupToFirstPresent(benchmark::State& state) { StartupToFirstPresent(state, nullptr); }
void BM_StartupToFirstPresentTestScene(benchmark::State& state) { StartupToFirstPresent(state, "PlatformTest"); }

BENCHMARK(BM_StartupToFirstPresent)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstPresentTestScene)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
