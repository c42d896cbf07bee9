#pragma once
// A temporary assets folder (Resources/ and StreamingAssets/) set as the
// program's assets for one test, with the debug log captured. The built
// assets folder is put back afterwards.
#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& Dir() const { return dir_; }
    // Writes a file below the folder (parents created); rel e.g. "Resources/Texts/a.txt".
    void Write(const std::string& rel, const std::string& content) const;

    // Logged lines (every level) since the start or the last ClearLog.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines that contain every one of the parts.
    size_t Count(const std::vector<std::string>& parts) const;
    std::string AllLog() const;
    void ClearLog() { lines_.clear(); }

private:
    std::string dir_;
    std::vector<std::string> lines_;
};

} // namespace testsupport
