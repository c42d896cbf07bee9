#pragma once
// All button input of the game, read in one place: keyboard, controller
// (whose buttons stand in for keys), the secondary mouse button and the
// device's back key (Escape). Once per frame the pad turns a fixed table
// of key codes and the direction axes into button masks and a key-repeat
// mask; screens read those records instead of the platform's input.
//
//   const Common::PadStatus& pad = Common::Pad::Instance()->GetPadStatus();
//   if (pad.trigger & Common::Pad::BUTTON_A) Decide();
//   if (Common::Pad::Instance()->GetPadRepeat().repeat & Common::Pad::BUTTON_VIRTUAL_DOWN) MoveCursor(+1);
//
// The pad lives on its own scene object "Pad", kept across scene loads.
// Its update has no fixed place among the frame's updates, so a reader sees
// this frame's masks or the previous frame's; either way every press is
// seen in exactly one frame.
#include "common/input/PadRepeat.h"
#include "common/input/PadStatus.h"
#include "common/input/PanelStatus.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Common {

class Pad : public platform::Component {
public:
    static constexpr uint32_t BUTTON_A = 1;
    static constexpr uint32_t BUTTON_B = 2;
    static constexpr uint32_t BUTTON_X = 4;
    static constexpr uint32_t BUTTON_Y = 8;
    static constexpr uint32_t BUTTON_L = 16;
    static constexpr uint32_t BUTTON_R = 32;
    static constexpr uint32_t BUTTON_LEFT = 64;
    static constexpr uint32_t BUTTON_UP = 128;
    static constexpr uint32_t BUTTON_RIGHT = 256;
    static constexpr uint32_t BUTTON_DOWN = 512;
    static constexpr uint32_t BUTTON_START = 1024;
    static constexpr uint32_t BUTTON_EMULATION_LEFT = 2048;
    static constexpr uint32_t BUTTON_EMULATION_UP = 4096;
    static constexpr uint32_t BUTTON_EMULATION_RIGHT = 8192;
    static constexpr uint32_t BUTTON_EMULATION_DOWN = 16384;
    static constexpr uint32_t BUTTON_DEBUG = 32768;
    static constexpr uint32_t BUTTON_VIRTUAL_LEFT = BUTTON_LEFT | BUTTON_EMULATION_LEFT;
    static constexpr uint32_t BUTTON_VIRTUAL_UP = BUTTON_UP | BUTTON_EMULATION_UP;
    static constexpr uint32_t BUTTON_VIRTUAL_RIGHT = BUTTON_RIGHT | BUTTON_EMULATION_RIGHT;
    static constexpr uint32_t BUTTON_VIRTUAL_DOWN = BUTTON_DOWN | BUTTON_EMULATION_DOWN;
    static constexpr uint32_t BUTTON_EMULATION2_LEFT = 65536;
    static constexpr uint32_t BUTTON_EMULATION2_UP = 131072;
    static constexpr uint32_t BUTTON_EMULATION2_RIGHT = 262144;
    static constexpr uint32_t BUTTON_EMULATION2_DOWN = 524288;
    static constexpr uint32_t BUTTON_ZL = 1048576;
    static constexpr uint32_t BUTTON_ZR = 2097152;

    // The single pad, created on the first call (again if its object is
    // gone).
    static Pad* Instance();

    Pad();

    // Read by the use panel when it loads its template: 1 picks the "X"
    // variant. Nothing changes it from 0.
    int32_t EnterButtonMode = 0;

    // The same records every frame; readers keep references if they like.
    PadStatus& GetPadStatus() { return padStatus; }
    PadRepeat& GetPadRepeat() { return padRepeat; }
    PanelStatus& GetPanelStatus() { return panelStatus; }

    // Stored only: this device has no vibration.
    void SetVibratePattern(int p) { vibPattern = p; }
    int32_t VibratePattern() const { return vibPattern; }

    const char* TypeName() const override { return "Pad"; }

protected:
    void Update() override;

private:
    using AxisPair = std::pair<std::string, std::string>;
    static void AxisButtons(const std::vector<AxisPair>& pairs, uint32_t right, uint32_t left, uint32_t up,
                            uint32_t down, uint32_t oldHold, PadStatus& st);
    static void ReadAxes(const std::vector<std::string>& names, float& into);
    void UpdateRepeat();
    void UpdatePanel();

    int32_t vibPattern = 0;
    PadStatus padStatus;
    PadRepeat padRepeat;
    PanelStatus panelStatus;

    std::vector<std::pair<platform::KeyCode, uint32_t>> maskList;
    std::vector<AxisPair> keyAxisList;
    std::vector<AxisPair> emuAxisList;
    std::vector<AxisPair> emuAxisList2;
    std::vector<std::string> xAxisList;
    std::vector<std::string> yAxisList;
    std::vector<std::string> x2AxisList;
    std::vector<std::string> y2AxisList;
    std::vector<std::pair<std::string, uint32_t>> axis2MaskList;
};

} // namespace Common
