#pragma once
// The debug log: one line per call, to a file or standard error. Control
// characters in a line are written escaped ("\n", "\x1b", "\u0085"), so a
// line is always one line whatever text it quotes. Lines may be written
// from any thread.
//
//   ADV_LOG(Debug) << "loaded " << path;
//
// A line below the current level costs one comparison: the stream expression
// is not evaluated at all. The scenario engine's per-instruction trace uses
// the Trace level so it can be kept or dropped.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Off = 5 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static bool Enabled(LogLevel level) { return level >= minLevel_; }
    static LogLevel Level() { return minLevel_; }
    static void SetLevel(LogLevel level) { minLevel_ = level; }

    // Sends lines to this file (appending); an empty path means standard error.
    // Returns false (and keeps standard error) when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void Close();

    // Replaces the output with a function; used by tests to read what was
    // logged. Pass nullptr to go back to the file or standard error.
    static void SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view line);
    // The line as it is written: control characters escaped.
    static std::string Escape(std::string_view line);

private:
    static inline LogLevel minLevel_ = LogLevel::Debug;
};

// One line under construction; written when it goes out of scope.
class LogLine {
public:
    explicit LogLine(LogLevel level) : level_(level) {}
    ~LogLine() { Log::Write(level_, out_.str()); }
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    std::ostringstream& stream() { return out_; }

private:
    LogLevel level_;
    std::ostringstream out_;
};

const char* LogLevelName(LogLevel level);

} // namespace platform

// A for statement rather than if/else, so that the macro is safe inside an
// unbraced if of the caller.
#define ADV_LOG(lvl)                                                                    \
    for (bool adv_log_once_ = ::platform::Log::Enabled(::platform::LogLevel::lvl);      \
         adv_log_once_; adv_log_once_ = false)                                          \
        ::platform::LogLine(::platform::LogLevel::lvl).stream()
