#pragma once
// The end-roll credits as the engine drives them: made by the stage for the
// end-roll instruction, advanced once per frame in the end-roll phase until
// Exec reports the roll done, then finished (its rows removed) and dropped.
namespace Adv {

class EndRoll {
public:
    virtual ~EndRoll() = default;
    // One frame; true once the roll has run out.
    virtual bool Exec() = 0;
    virtual void Finish() = 0;
};

} // namespace Adv
