#pragma once
// A small skeleton whose poses are worked out by hand in the tests, and a log
// capture for the warnings the loader and the animation state write.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace skeleton_test {

// root at (100, 50); arm 10 to the right of it turned 90 degrees; hand 20
// along the arm, scaled (2, 0.5).
inline constexpr const char* kRigJson = R"({
  "bones": [
    { "name": "root", "x": 100, "y": 50 },
    { "name": "arm", "parent": "root", "x": 10, "rotation": 90 },
    { "name": "hand", "parent": "arm", "x": 20, "scaleX": 2, "scaleY": 0.5 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "color": "ff000080", "attachment": "box",
      "attachments": { "box": { "path": "Test/box", "width": 10, "height": 20 } } },
    { "name": "hand", "bone": "hand", "attachment": "h1",
      "attachments": { "h1": { "path": "Test/h1", "x": 1, "width": 4, "height": 4 },
                       "h2": { "path": "Test/h2", "width": 2, "height": 2, "rotation": 90 } } }
  ],
  "animations": {
    "swing": {
      "duration": 2,
      "bones": {
        "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 }, { "time": 2, "value": 0 } ] },
        "root": { "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 10, "y": -10 } ] },
        "hand": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 3, "y": 1 } ] }
      },
      "slots": {
        "body": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ] },
        "hand": { "attachment": [ { "time": 0, "name": "h1" }, { "time": 1, "name": "h2" }, { "time": 1.5, "name": null } ] }
      }
    },
    "second": { "duration": 1 },
    "instant": { }
  }
})";

class LogCapture {
public:
    LogCapture() {
        platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level >= platform::LogLevel::Warn) warnings.emplace_back(line);
        });
    }
    ~LogCapture() { platform::Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const {
        for (const auto& w : warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> warnings;
};

} // namespace skeleton_test
