#pragma once
// Row records of the scenario data tables. A row is addressed by its position
// in its table; a key missing from a row's JSON object leaves the default.
#include <string>
#include <vector>

namespace Adv {

struct IntVector2 {
    int X = 0;
    int Y = 0;
};

// One background. File1 naming the skeletal-animation folder makes it an
// animated background; File3 is then its music number as text.
struct BgInfo {
    std::string File1;
    std::string File2;
    std::string File3;
    std::vector<IntVector2> Positions; // examine points, top-left origin, y down
    int Type = 0;                      // 2: play once at the engine's time scale
    std::string Anim = "wait";
};

struct ChInfo {
    std::string File1;
    std::string File2; // animation of a skeletal character
    std::string File3; // its loop flag, "true" or "false"
    float X = 0.0f;
    float Y = 0.0f;
};

struct ItInfo {
    std::string File1;
    std::string File2;
};

struct MemoChInfo {
    std::string File1;
};

struct BpInfo {
    std::string Text;
};

struct MapInfo {
    std::string File1;
    int X1 = 0;
    int Y1 = 0;
    std::string File2;
    int X2 = 0;
    int Y2 = 0;
    std::string File3;
    int X3 = 0;
    int Y3 = 0;
};

struct MapPosInfo {
    std::string File;
    int No = 0; // map layer: 3, 2, anything else layer 1
    int X = 0;
    int Y = 0;
    int X2 = 0;
    int Y2 = 0;
};

struct FaceInfo {
    std::string File1;
};

struct AnimInfo {
    int No1 = 0; // ChInfo numbers of the two frames
    int No2 = 0;
    int Pattern = 0;
    int Life = 0; // each frame lasts Life x 4 frames
};

// One relationship-diagram element; its row index is its unlock bit.
struct DiagramInfo {
    std::string Name; // picture path (types 0, 2) or label text (type 1)
    int Type = 0;     // 0 picture, 1 text label, 2 picture button
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Param = 0;
};

// Character-slot x offsets of one story title; row 0 belongs to no title.
struct TitleConf {
    int Ch1X = 0;
    int Ch2X = 0;
    int Ch3X = 0;
};

} // namespace Adv
