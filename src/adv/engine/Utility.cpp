/*
 * Builds the paths of scripts, tables and the text table below the streaming-assets folder, and
 * reads such files whole into memory. Most table names share one content-set suffix, while script
 * and diagram names are made from the title number. The reader first checks the path as text
 * against the same folder, then the file system, and reports failure by an empty optional and a
 * log line. The remaining functions classify title numbers against fixed constants.
 */
#include "adv/engine/Utility.h"

#include "common/global/Definition.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Adv {
namespace {

// The content set every table name carries.
constexpr const char* kContentSet = "tarv";

std::string StreamingFile(const std::string& relative) {
    return platform::Paths::StreamingAssetsDir() + "/" + relative;
}

// The stem "bg_info" becomes Adv/Tbl/bg_info_tarv.json below the folder.
std::string TableFile(const char* stem) {
    return StreamingFile(std::string("Adv/Tbl/") + stem + "_" + kContentSet + ".json");
}

// True when the path names a file below the streaming-assets folder and no
// part of what follows the folder is "..", so a name built from outside
// input cannot reach other files.
bool InsideStreamingAssets(const std::string& path) {
    const std::string& root = platform::Paths::StreamingAssetsDir();
    // With an empty root the prefix test below would accept any path that starts with a slash. The
    // size test demands at least one character after the separator.
    if (root.empty() || path.size() <= root.size() + 1) return false;
    // The slash after the prefix matters: with the root /a/data, the path /a/database/x has the
    // same beginning but lies in another folder.
    if (path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') return false;
    std::string_view rest(path);
    rest.remove_prefix(root.size() + 1);
    // Compares whole parts between slashes, so "Adv/../x" is refused at its second part while a
    // name such as "a..b" passes.
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace

std::string Utility::GetScriptName(int title, int chapter) {
    char buf[32];
    // Two digits are a minimum width, so title 100 gives "100-03". Two ints of at most 11
    // characters, the dash and the terminator fit in the buffer.
    std::snprintf(buf, sizeof buf, "%02d-%02d", title, chapter);
    return buf;
}

std::string Utility::GetScriptFileName(int title, int chapter) {
    return StreamingFile("Adv/Bin/" + GetScriptName(title, chapter) + ".bin");
}

std::string Utility::GetMojiTableFileName() {
    return platform::Paths::StreamingAssetsDir() + "/Adv/Bin/moji.tbl";
}

std::string Utility::GetTitleConfFileName() {
    return platform::Paths::StreamingAssetsDir() + "/Adv/Tbl/title_conf.json";
}

std::string Utility::GetBgInfoFileName(int) { return TableFile("bg_info"); }
std::string Utility::GetChInfoFileName(int) { return TableFile("ch_info"); }
std::string Utility::GetItInfoFileName(int) { return TableFile("it_info"); }
std::string Utility::GetMemoChInfoFileName(int) { return TableFile("memo_ch_info"); }
std::string Utility::GetBpInfoFileName(int) { return TableFile("bp_info"); }
std::string Utility::GetMapInfoFileName(int) { return TableFile("map_info"); }
std::string Utility::GetMapPosInfoFileName(int) { return TableFile("map_pos_info"); }
std::string Utility::GetFaceInfoFileName(int) { return TableFile("face_info"); }
std::string Utility::GetAnimInfoFileName(int) { return TableFile("anim_info"); }

// Here the title does select the file, and no content-set suffix is added.
std::string Utility::GetDiagramInfoFileName(int title) {
    return StreamingFile("Adv/Tbl/diagram_info_ch" + std::to_string(title) + ".json");
}

std::string Utility::GetTitleName(int) { return kContentSet; }

// An empty file is a success and gives an empty vector, so callers must tell that apart from no
// value.
std::optional<std::vector<std::uint8_t>> Utility::ReadAllBytes(const std::string& path) {
    if (!InsideStreamingAssets(path)) {
        ADV_LOG(Warn) << "refused to read " << path << ": not inside the streaming-assets folder";
        return std::nullopt;
    }
    // The error_code overload reports trouble by returning false instead of throwing. Folders are
    // turned away here as well, before a stream is opened on them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ADV_LOG(Warn) << "cannot read " << path << ": no such file";
        return std::nullopt;
    }
    // Opening at the end lets tellg give the size; binary mode keeps the bytes free of newline
    // translation.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        ADV_LOG(Warn) << "cannot read " << path;
        return std::nullopt;
    }
    std::streamoff size = in.tellg();
    // tellg returns -1 on failure, which must not reach the conversion to size_t below.
    if (size < 0) {
        ADV_LOG(Warn) << "cannot read " << path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // A read that delivers fewer bytes than measured fails the stream, so a partly filled buffer
    // is not returned.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        ADV_LOG(Warn) << "cannot read " << path;
        return std::nullopt;
    }
    return bytes;
}

// The constant itself is not a bonus title; the first one is the number after it.
bool Utility::IsPasswordMode(int title) { return title > Common::Definition::PASS_START_TITLE_NO; }

// Numbers count from 1: 1 gives the first title that IsPasswordMode accepts, while 0 would give
// the boundary title it rejects.
int Utility::GetPasswordTitleNo(int no) { return no + Common::Definition::PASS_START_TITLE_NO; }

bool Utility::IsTrialMode(int title) { return title == Common::Definition::QUB_TITLE_NO; }

} // namespace Adv
