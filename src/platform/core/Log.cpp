#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
FILE* g_file = nullptr;
Log::Sink g_sink;
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Trace: return "T";
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warn: return "W";
    case LogLevel::Error: return "E";
    case LogLevel::Off: break;
    }
    return "?";
}

bool Log::OpenFile(const std::string& path) {
    Close();
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void Log::Close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

void Log::Write(LogLevel level, std::string_view line) {
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    FILE* out = g_file ? g_file : stderr;
    std::fprintf(out, "%s %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    if (level >= LogLevel::Warn) std::fflush(out);
}

} // namespace platform
