#pragma once
// Addresses on the content server and the checks that keep a content-list
// entry's name inside the content folders.
//
//   list:  <base>/assets/<list name>?t=yyyyMMddHHmmss   ("&t=" when the name holds a "?")
//   entry: <base>/assets/android/<entry name>
//
// The base address is the setting "contentBaseUrl" (scheme and host, no
// trailing "/"); empty means there is no server and only the built-in
// content is used.
#include <cstddef>
#include <ctime>
#include <string>

namespace Common {

class ContentServer {
public:
    static constexpr const char* ASSET_BUNDLE_LOCATION = "assets/android";
    // The longest name, and the longest part of one, that a list may give: a
    // path the file systems we run on can hold, with room for the data
    // folder before it and the temporary suffix after it.
    static constexpr std::size_t MAX_NAME_BYTES = 1024;
    static constexpr std::size_t MAX_PART_BYTES = 200;

    static std::string BaseUrl();
    static bool HasServer() { return !BaseUrl().empty(); }

    // The list's address at the local time given.
    static std::string ListUrl(const std::string& listName, std::time_t now);
    // An entry's address. The name's bytes outside letters, digits and
    // "-._~/" are percent-encoded, so that a name can never add a query or
    // change the host of the request.
    static std::string EntryUrl(const std::string& name);
    // "yyyyMMddHHmmss" of the local time.
    static std::string TimeStamp(std::time_t now);

    // Whether a name from the content list may be used as a path under the
    // data folder: relative, inside a folder ("bg/bg001.bundle"; the data
    // folder's own files, the preferences, the user config and the kept
    // list, lie at its top), "/" between non-empty parts, no "." or ".."
    // part, no backslash, colon or control character, no longer than the
    // limits above. Anything else could write outside the content folders
    // or fail on the device. The top folder may not take the name of one of
    // the data folder's own files or their companions ("prefs.dat.tmp",
    // "config.json", "a.json.tmp"), which would block their writes.
    static bool IsSafeName(const std::string& name);
};

} // namespace Common
