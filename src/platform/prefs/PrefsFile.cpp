#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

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

} // namespace

PrefsFile::PrefsFile(std::string path) : path_(std::move(path)) {}

PrefsFile::ReadResult PrefsFile::Read(const std::string& path, std::vector<std::uint8_t>& out,
                                      std::string& why) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = ErrnoText(errno);
        return ReadResult::Error;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return ReadResult::Error;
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
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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

    if (keepBackup && ::access(path_.c_str(), F_OK) == 0) {
        // A hard link keeps a current file in place at every moment; only
        // where links are refused does the current file move to the backup,
        // which the loader then finds if a crash comes before the rename.
        const std::string bak = BackupPath();
        ::unlink(bak.c_str());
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
    std::string bad = path + ".bad";
    if (::rename(path.c_str(), bad.c_str()) != 0) {
        ADV_LOG(Error) << "prefs: cannot set " << path << " aside: " << ErrnoText(errno);
        return "";
    }
    SyncDir(path);
    return bad;
}

void PrefsFile::RemoveStaleTemp() const {
    const std::string tmp = TempPath();
    if (::unlink(tmp.c_str()) == 0) {
        ADV_LOG(Info) << "prefs: removed " << tmp << " left by an unfinished save";
    }
}

} // namespace platform
