#pragma once
// The program's command line. Every option is listed by Help(); a bad
// option makes Parse fail with a message (the program exits with code 2).
//
//   auto parsed = platform::CommandLine::Parse(args);
//   if (!parsed.ok) { std::cerr << parsed.error; return 2; }
//
// The parsed options of this run stay readable through Current(), so the
// scenes can read where to start (--title, --chapter).
#include <string>
#include <vector>

namespace platform {

struct ScreenshotRequest {
    long long frame = 0; // 1 is the first frame
    std::string path;
};

struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    long long frames = 0; // 0: until the window is closed
    std::string assetsDir;
    std::string userDir;
    std::string scene;
    int title = 0;   // 0: not given
    int chapter = 0; // 0: not given
    std::string inputFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string logFile;
};

class CommandLine {
public:
    static constexpr int MAX_TITLE = 999;
    static constexpr int MAX_CHAPTER = 999;

    struct Result {
        bool ok = false;
        std::string error; // one line, when not ok
        CommandLineOptions options;
    };

    // args: the arguments after the program name. Accepts "--opt value"
    // and "--opt=value".
    static Result Parse(const std::vector<std::string>& args);
    static std::string Help(const std::string& programName);

    static const CommandLineOptions& Current() { return current_; }
    static void SetCurrent(CommandLineOptions options) { current_ = std::move(options); }

private:
    static inline CommandLineOptions current_;
};

} // namespace platform
