#include "common/download/ContentFileWriter.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/SceneManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace Common {
namespace {

// Writes the file and waits until it is on the disk, so that a rename after
// it never leaves a half-written file under the real name after a power loss.
bool WriteDurably(const std::string& path, const char* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    const int saved = errno;
    if (::close(fd) != 0 && ok) return false;
    errno = saved;
    return ok;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file's full path under the data folder; none (logged) for a path
// that would leave it. Callers pass content-list names (checked when the
// list was read) and the list's own name; this keeps any other path out all
// the same.
std::optional<std::string> Target(const std::string& relative) {
    const fs::path rel(relative);
    bool escapes = relative.empty() || rel.is_absolute();
    for (const fs::path& part : rel)
        if (part == "..") escapes = true;
    if (escapes) {
        ADV_LOG(Warn) << "content file \"" << relative << "\" lies outside the data folder; not written";
        return std::nullopt;
    }
    return platform::Paths::UserDir() + "/" + relative;
}

// The folder part of a full path: up to the last "/".
std::string FolderOf(const std::string& full) {
    const size_t cut = full.rfind('/');
    return cut == std::string::npos ? std::string() : full.substr(0, cut);
}

// Stores the file at full; false with why filled when it cannot. Logs
// nothing, since it runs on the workers too.
bool Store(const std::string& full, const char* data, size_t size, std::string& why) {
    const std::string folder = FolderOf(full);
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) fs::create_directories(folder, ec);
    if (ec) {
        why = "folder " + folder + ": " + ec.message();
        return false;
    }
    const std::string tmp = full + ".tmp";
    if (!WriteDurably(tmp, data, size)) {
        why = "cannot write " + tmp + ": " + std::strerror(errno);
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, full, ec);
    if (ec) {
        why = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lasts only once the folder is on the disk.
    SyncFolder(folder.empty() ? "." : folder);
    return true;
}

} // namespace

struct ContentFileWriter::Impl {
    struct Job {
        std::string relative, full;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        Done done;
        bool finished = false;
        bool stored = false;
        std::string why;
    };

    mutable std::mutex mutex;
    std::condition_variable work, finished;
    std::deque<std::shared_ptr<Job>> given; // in the order given, until reported
    std::deque<std::shared_ptr<Job>> queues[WORKERS];
    std::vector<std::thread> threads;
    bool stopping = false;
    std::weak_ptr<char> hookAlive;

    void Run(int worker) {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return stopping || !queues[worker].empty(); });
            if (queues[worker].empty()) return;
            std::shared_ptr<Job> job = std::move(queues[worker].front());
            queues[worker].pop_front();
            lock.unlock();
            std::string why;
            const bool stored = Store(job->full, reinterpret_cast<const char*>(job->bytes->data()),
                                      job->bytes->size(), why);
            lock.lock();
            job->stored = stored;
            job->why = std::move(why);
            job->bytes.reset();
            job->finished = true;
            finished.notify_all();
        }
    }
};

ContentFileWriter& ContentFileWriter::Instance() {
    static ContentFileWriter writer;
    return writer;
}

ContentFileWriter::ContentFileWriter() : impl_(std::make_unique<Impl>()) {}

ContentFileWriter::~ContentFileWriter() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->work.notify_all();
    for (std::thread& t : impl_->threads) t.join();
}

bool ContentFileWriter::WriteNow(const std::string& relativePath, const char* data, size_t size) {
    const auto full = Target(relativePath);
    if (!full) return false;
    std::string why;
    if (Store(*full, data, size, why)) return true;
    ADV_LOG(Warn) << "content file " << relativePath << ": " << why;
    return false;
}

void ContentFileWriter::Write(const std::string& relativePath, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                              Done done) {
    auto job = std::make_shared<Impl::Job>();
    job->relative = relativePath;
    job->done = std::move(done);
    const auto full = bytes ? Target(relativePath) : std::nullopt;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->given.push_back(job);
        if (full) {
            job->full = *full;
            job->bytes = std::move(bytes);
            if (impl_->threads.empty())
                for (int i = 0; i < WORKERS; ++i) impl_->threads.emplace_back([this, i] { impl_->Run(i); });
            impl_->queues[std::hash<std::string>{}(job->full) % WORKERS].push_back(job);
        } else {
            job->finished = true;
        }
    }
    impl_->work.notify_all();
    if (impl_->hookAlive.expired()) {
        auto token = std::make_shared<char>(0);
        impl_->hookAlive = token;
        // At the end of the frame, after every update: what a file's report
        // changes (a progress bar) is drawn before anyone acts on it.
        platform::SceneManager::Instance().AddFrameHook(platform::FramePhase::EndOfFrame,
                                                        [token] { Instance().Poll(); });
    }
}

void ContentFileWriter::Poll() {
    std::vector<std::shared_ptr<Impl::Job>> ready;
    {
        std::lock_guard lock(impl_->mutex);
        while (!impl_->given.empty() && impl_->given.front()->finished) {
            ready.push_back(std::move(impl_->given.front()));
            impl_->given.pop_front();
        }
    }
    // Outside the lock: a callback may give the next file.
    for (const auto& job : ready) {
        if (!job->stored && !job->why.empty()) ADV_LOG(Warn) << "content file " << job->relative << ": " << job->why;
        if (job->done) job->done(job->stored);
    }
}

size_t ContentFileWriter::Pending() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->given.size();
}

void ContentFileWriter::Wait(bool report) {
    {
        std::unique_lock lock(impl_->mutex);
        impl_->finished.wait(lock, [&] {
            for (const auto& job : impl_->given)
                if (!job->finished) return false;
            return true;
        });
        if (!report) impl_->given.clear();
    }
    if (report) Poll();
}

} // namespace Common
