#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename or link is durable only once its directory is flushed.
void SyncDir(const std::string& file) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    const std::string dir = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What sits at a path, links not followed.
enum class Kind { None, File, Folder, Other };

Kind KindAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Kind::None;
    if (S_ISREG(st.st_mode)) return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// Removes whatever is at path: a folder with everything in it, a link but
// never what it points at. Something that is not a file is worth a warning:
// only the store itself writes these names.
void RemoveAny(const std::string& path) {
    const Kind kind = KindAt(path);
    if (kind == Kind::None) return;
    std::error_code ec;
    fs::remove_all(path, ec);
    if (kind != Kind::File) {
        ADV_LOG(Warn) << "prefs: " << (kind == Kind::Folder ? "a folder" : "something that is not a file") << " sat at "
                      << path << (ec ? "; cannot remove it: " + ec.message() : std::string("; removed it"));
    }
}

// The number N of a name "<stem>N", or 0 when the name is not one.
unsigned long SetAsideNumber(const std::string& name, const std::string& stem) {
    if (name.size() <= stem.size() || name.size() > stem.size() + 9 || name.compare(0, stem.size(), stem) != 0)
        return 0;
    unsigned long n = 0;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return n;
}

} // namespace

PrefsFile::PrefsFile(std::string path) : path_(std::move(path)) {}

PrefsFile::ReadResult PrefsFile::Read(const std::string& path, std::vector<std::uint8_t>& out,
                                      std::string& why) {
    out.clear();
    // Not blocking: a pipe under the file's name must not hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = ErrnoText(errno);
        return ReadResult::Error;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = ErrnoText(errno);
        ::close(fd);
        return ReadResult::Error;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return ReadResult::NotAFile;
    }
    if (static_cast<std::uint64_t>(st.st_size) > MAX_FILE_SIZE) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = ErrnoText(errno);
            ::close(fd);
            out.clear();
            return ReadResult::Error;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank while being read is read as what was there.
    out.resize(got);
    return ReadResult::Ok;
}

bool PrefsFile::Replace(const std::vector<std::uint8_t>& bytes, bool keepBackup) const {
    const std::string tmp = TempPath();
    RemoveAny(tmp);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ADV_LOG(Error) << "prefs: cannot create " << tmp << ": " << ErrnoText(errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ADV_LOG(Error) << "prefs: cannot write " << tmp << ": " << ErrnoText(err);
        ::unlink(tmp.c_str());
        return false;
    }

    // A folder under the current file's name would refuse the rename.
    if (KindAt(path_) == Kind::Folder) {
        const std::string aside = SetAside(path_);
        if (!aside.empty()) ADV_LOG(Warn) << "prefs: a folder sat at " << path_ << "; set aside as " << aside;
    }
    struct stat current {};
    if (keepBackup && ::stat(path_.c_str(), &current) == 0 && S_ISREG(current.st_mode)) {
        // A hard link keeps a current file in place at every moment; only
        // where links are refused does the current file move to the backup,
        // which the loader then finds if a crash comes before the rename.
        const std::string bak = BackupPath();
        RemoveAny(bak);
        if (::link(path_.c_str(), bak.c_str()) != 0 && ::rename(path_.c_str(), bak.c_str()) != 0) {
            ADV_LOG(Warn) << "prefs: cannot keep a backup at " << bak << ": " << ErrnoText(errno);
        }
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        ADV_LOG(Error) << "prefs: cannot replace " << path_ << ": " << ErrnoText(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDir(path_);
    return true;
}

std::string PrefsFile::SetAside(const std::string& path) {
    const fs::path file(path);
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string stem = file.filename().string() + ".bad.";
    // Numbers only grow, so the highest is always the latest; a gap left by
    // removed files is never filled.
    std::vector<unsigned long> taken;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (unsigned long n = SetAsideNumber(it->path().filename().string(), stem)) taken.push_back(n);
    }
    const unsigned long next = taken.empty() ? 1 : *std::max_element(taken.begin(), taken.end()) + 1;
    const std::string bad = path + ".bad." + std::to_string(next);
    if (::rename(path.c_str(), bad.c_str()) != 0) {
        ADV_LOG(Error) << "prefs: cannot set " << path << " aside: " << ErrnoText(errno);
        return "";
    }
    for (unsigned long n : taken) {
        if (n + KEPT_SET_ASIDE > next) continue;
        const fs::path old = dir / (stem + std::to_string(n));
        fs::remove_all(old, ec);
        if (ec) ADV_LOG(Warn) << "prefs: cannot remove the old set-aside " << old.string() << ": " << ec.message();
        else ADV_LOG(Info) << "prefs: removed the old set-aside " << old.string();
    }
    SyncDir(path);
    return bad;
}

void PrefsFile::RemoveStaleTemp() const {
    const std::string tmp = TempPath();
    if (KindAt(tmp) != Kind::File) {
        RemoveAny(tmp);
        return;
    }
    if (::unlink(tmp.c_str()) == 0) {
        ADV_LOG(Info) << "prefs: removed " << tmp << " left by an unfinished save";
    }
}

} // namespace platform
