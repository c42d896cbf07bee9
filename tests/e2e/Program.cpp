/*
 * Runs the game as a child process and checks what it leaves behind. A play script's comment lines
 * give the frame count and the shots, which become command-line arguments; the child's streams and
 * log go to files in scratch folders and are read back once it has ended. The log and picture
 * checks return text that is empty when nothing is wrong, so a test can print the failure
 * directly.
 */
#include "e2e/Program.h"

#include "e2e/PngReader.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

// The environment variable wins over the compiled-in folder; an empty value counts as unset.
std::string ProgramPath() {
    const char* dir = std::getenv("ADV_BUILD_DIR");
    return std::string(dir && *dir ? dir : ADV_BUILD_DIR) + "/adv";
}

std::string ScratchDir(const std::string& name) {
    const char* dir = std::getenv("ADV_BUILD_DIR");
    // The process id keeps test processes running side by side apart. Within one process the same
    // name gives the same folder, and a second call wipes it.
    std::filesystem::path p = std::filesystem::path(dir && *dir ? dir : ADV_BUILD_DIR) / "e2e-scratch" /
                              (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Child StartProgram(const std::vector<std::string>& args, const std::string& scratchDir,
                   const std::vector<std::pair<std::string, std::string>>& env) {
    Child c;
    c.outPath = scratchDir + "/stdout.txt";
    c.errPath = scratchDir + "/stderr.txt";
    std::vector<std::string> all{ProgramPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must not grow or change until the exec.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    // Only the child runs this block, so its redirections and environment changes never reach the
    // test. If the exec fails, _exit ends it with code 127 without running the test process's exit
    // handlers. A failed fork instead leaves pid at -1, which WaitProgram answers with exit code
    // -1 and no output.
    if (pid == 0) {
        int out = ::open(c.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(c.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) ::dup2(out, 1);
        if (err >= 0) ::dup2(err, 2);
        for (auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    c.pid = pid;
    return c;
}

RunResult WaitProgram(const Child& child, int timeoutSeconds) {
    RunResult r;
    if (child.pid <= 0) return r;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (true) {
        // Polling without blocking lets the deadline be checked between tries.
        pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, &status, 0);
            // Marks the timeout, so the killed child's real status is not decoded below.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal keeps exitCode -1, but its output is still collected.
    if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadFile(child.outPath);
    r.err = ReadFile(child.errPath);
    return r;
}

RunResult RunProgram(const std::vector<std::string>& args, int timeoutSeconds) {
    std::string dir = ScratchDir("run");
    // The wait must finish before the folder goes, as it reads the output files there.
    RunResult r = WaitProgram(StartProgram(args, dir), timeoutSeconds);
    std::filesystem::remove_all(dir);
    return r;
}

std::string MissingInOrder(const std::string& log, std::span<const char* const> lines) {
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = log.find(line, at);
        if (found == std::string::npos)
            return "after offset " + std::to_string(at) + " the log never shows: " + line;
        // Moving one past the match makes a line listed twice need two occurrences: found at 40,
        // the next search starts at 41.
        at = found + 1;
    }
    return {};
}

std::string FaultLines(const std::string& log) {
    std::string faults;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        // Each rfind at position 0 tests only the start of the line, so the same text further in
        // does not count.
        if (line.rfind("E ", 0) == 0 || line.rfind("W end code", 0) == 0 || line.rfind("W template ", 0) == 0)
            faults += line + "\n";
    }
    return faults;
}

Playthrough ReadPlaythrough(const std::string& path) {
    Playthrough p;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string hash, word;
        // The mark must stand apart from its word: "# shot 120 map" is read as frame 120, name
        // map, while "#shot" is skipped. Without a frames line the count stays 0.
        if (!(in >> hash >> word) || hash != "#") continue;
        if (word == "frames") {
            in >> p.frames;
        } else if (word == "shot") {
            long long frame = 0;
            std::string name;
            if (in >> frame >> name) p.shots.emplace_back(frame, name);
        }
    }
    return p;
}

PlayRun RunPlay(const std::string& script, const std::string& name) {
    PlayRun r;
    r.play = ReadPlaythrough(script);
    r.dir = ScratchDir(name);
    const std::filesystem::path shots = std::filesystem::path(ADV_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string logPath = r.dir + "/log.txt";
    std::vector<std::string> args{"--headless", "--user-dir", r.dir + "/user", "--input", script,
                                  "--frames", std::to_string(r.play.frames), "--log", logPath};
    for (size_t i = 0; i < r.play.shots.size(); ++i) {
        // The two-digit index keeps files in script order and repeated shot names apart: the
        // fourth shot, map, of play_keys becomes play_keys_03_map.png.
        const std::string prefix = (i < 10 ? "0" : "") + std::to_string(i) + "_";
        r.shotFiles.push_back((shots / (name + "_" + prefix + r.play.shots[i].second + ".png")).string());
        args.push_back("--screenshot");
        args.push_back(std::to_string(r.play.shots[i].first) + ":" + r.shotFiles.back());
    }
    // RunProgram deletes only its own folder, so the log in r.dir survives to be read; removing
    // r.dir is left to the caller.
    r.result = RunProgram(args, 1800);
    r.log = ReadFile(logPath);
    return r;
}

std::string UnreadableShots(const PlayRun& run) {
    std::string out;
    for (size_t i = 0; i < run.shotFiles.size(); ++i) {
        Picture pic;
        std::string why;
        if (!ReadPng(run.shotFiles[i], pic, why)) out += run.play.shots[i].second + ": " + why + "\n";
    }
    return out;
}

} // namespace e2e
