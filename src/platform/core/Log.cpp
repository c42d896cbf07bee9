#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {
FILE* g_file = nullptr;
Log::Sink g_sink;
std::mutex g_mutex;

bool NeedsEscape(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0) return true;
    }
    return false;
}

} // namespace

std::string Log::Escape(std::string_view line) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(line.size() + 16);
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        switch (c) {
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(line[i + 1]) < 0xA0) {
            // The C1 controls in UTF-8 (U+0080 to U+009F), which terminals
            // also take as escape sequences.
            const auto d = static_cast<unsigned char>(line[++i]);
            out += "\\u00";
            out += hex[d >> 4];
            out += hex[d & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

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
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "a");
    // Line by line, so that whoever follows the file sees each line as it
    // happens and a crash loses none of the lines before it.
    if (g_file) std::setvbuf(g_file, nullptr, _IOLBF, 0);
    return g_file != nullptr;
}

void Log::Close() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Lines carry names and messages from outside (servers, files); a
    // control character among them must not end the line early, forge
    // another or drive the terminal.
    std::string escaped;
    std::string_view line = text;
    if (NeedsEscape(text)) {
        escaped = Escape(text);
        line = escaped;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    FILE* out = g_file ? g_file : stderr;
    std::fprintf(out, "%s %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    if (level >= LogLevel::Warn) std::fflush(out);
}

} // namespace platform
