#pragma once
// The preference file on disk and its companions:
//
//   prefs.dat        the current file
//   prefs.dat.bak    the file it replaced (the previous good save)
//   prefs.dat.tmp    a save being written; never read, removed when found
//   *.bad.1, .2, …   files that failed to open, set aside for inspection,
//                    numbered in the order they were set aside; the last
//                    few are kept
//
// A save goes to the temporary file, is flushed to the device, and only then
// renamed over the current file, so a crash at any moment leaves a complete
// current file, or (in the fallback where hard links are unavailable) none
// and a complete backup.
//
// These names belong to the store: whatever else is found under them (a
// folder, a link, a pipe) is moved out of the way, so that it cannot block
// saves for good.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PrefsFile {
public:
    // Files larger than this are not read: no honest preference file is.
    static constexpr std::size_t MAX_FILE_SIZE = 16u << 20;
    // How many set-aside files of one name are kept; older ones are removed.
    static constexpr int KEPT_SET_ASIDE = 5;

    explicit PrefsFile(std::string path);

    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    std::string TempPath() const { return path_ + ".tmp"; }

    enum class ReadResult { Ok, Missing, TooLarge, NotAFile, Error };
    // Reads a whole file; on Error the reason is in why.
    static ReadResult Read(const std::string& path, std::vector<std::uint8_t>& out, std::string& why);

    // Writes bytes as the new current file. With keepBackup the current file
    // (when there is one) becomes the backup; otherwise the backup is left as
    // it is. False, with the reason logged, when the new file could not be put
    // in place; the current file is then unchanged or, at worst, moved to the
    // backup.
    bool Replace(const std::vector<std::uint8_t>& bytes, bool keepBackup) const;

    // Renames path to the next free path + ".bad.N" (N counting up from 1),
    // then removes the set-aside files of path older than the last
    // KEPT_SET_ASIDE. Returns the new name, or "" when the rename failed.
    static std::string SetAside(const std::string& path);

    // Removes a temporary file left by a save that did not finish.
    void RemoveStaleTemp() const;

private:
    std::string path_;
};

} // namespace platform
