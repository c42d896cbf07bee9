#pragma once
// Upper ends of the settings' scales (all start at 0): the settings dialog's
// sliders run 0 to these in steps of 1.
namespace Common {

class PrefValueMax {
public:
    static constexpr int BGM = 10;
    static constexpr int SE = 10;
    static constexpr int TEXT_WINDOW = 10;
    static constexpr int TEXT_SPEED = 10;
    static constexpr int AUTO_TEXT_SPEED = 10;
    static constexpr int SYSTEM_SE = 10;
    static constexpr int VOICE = 10;
    static constexpr int SYSTEM_VOICE = 10;
};

} // namespace Common
