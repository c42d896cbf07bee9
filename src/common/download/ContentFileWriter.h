#pragma once
// Stores fetched content files under the data folder without holding up the
// frame loop. Each file goes through a temporary file that is waited onto
// the disk and then renamed over the old one, so that a power loss never
// leaves half a file under the real name; with one file after another a
// frame, those waits would come out of the frames.
//
// Write hands a file to one of WORKERS threads (the same one for the same
// name, so two writes of one file never cross) and returns at once. Its
// callback runs on the main thread at the end of a later frame (the scene
// manager's EndOfFrame), once the file is in place or has failed, and the
// callbacks run in the order the files were given. WriteNow does the same
// work on the calling thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Common {

class ContentFileWriter {
public:
    using Done = std::function<void(bool stored)>;
    static constexpr int WORKERS = 3;

    static ContentFileWriter& Instance();
    // Finishes the files given (a file being stored is not cut short).
    ~ContentFileWriter();
    ContentFileWriter(const ContentFileWriter&) = delete;
    ContentFileWriter& operator=(const ContentFileWriter&) = delete;

    // Stores the bytes at relativePath under the data folder now; false
    // (logged) when the path leaves the folder or the file cannot be
    // written.
    static bool WriteNow(const std::string& relativePath, const char* data, size_t size);
    // The same on a worker; done(stored) comes later on the main thread.
    void Write(const std::string& relativePath, std::shared_ptr<const std::vector<std::uint8_t>> bytes, Done done);
    // Runs the callbacks of the files finished since the last call, as far
    // as the order allows; done once per frame by itself. Main thread.
    void Poll();
    // Files given whose callbacks have not run yet.
    size_t Pending() const;
    // Waits until every file given is finished, then runs their callbacks
    // (report) or drops them.
    void Wait(bool report);

private:
    ContentFileWriter();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Common
