#pragma once
// What the program tells about the machine it runs on, and the system's
// link opener (a web page or a mail draft in the user's own programs).
//
//   std::string os = platform::Device::OperatingSystem();   // "Linux 6.1.0 x86_64"
//   platform::Device::OpenURL("mailto:...");
//
// Headless, nothing is opened: the link goes to the debug log only. Tests
// replace the opener to see the links.
#include <functional>
#include <string>

namespace platform {

class Device {
public:
    static constexpr const char* APPLICATION_VERSION = "1.0.0";

    // The machine's product name as its firmware gives it, else "PC".
    static std::string Model();
    // System name, release and machine ("Linux 6.1.0-13-amd64 x86_64").
    static std::string OperatingSystem();
    static std::string ApplicationVersion() { return APPLICATION_VERSION; }

    static void OpenURL(const std::string& url);
    // null puts the system's opener back.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

} // namespace platform
