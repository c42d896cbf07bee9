#pragma once
// What the bonus area's screens share (the bonus menu, the gallery and the
// music room): the cursor and the end callback with its value; the close
// button; the opening (fade in, pointer handlers, input on) and the
// closing (fade out, then the end callback); the entries' pointer
// handlers; and A and B.
#include "common/screen/InputScreen.h"

#include <cstdint>
#include <functional>
#include <vector>

class PassScreen : public Common::InputScreen {
public:
    using EndCallback = std::function<void(int)>;

    int Cursor() const { return cursor; }
    virtual void SetCursor(int v) = 0;
    virtual void SetEventTriggers() = 0;
    virtual void Cancel() = 0;
    // The close button: cancels while input is on.
    void OnCancelClick();

    int cursor = -1;
    EndCallback endCallback;

protected:
    // What A, and a click on an entry, do with the entry at the cursor.
    virtual void DecideCursor() = 0;
    void StartOpening();
    void StartClosing(int v);
    // While input is on, the pointer entering entry c (in index order)
    // moves the cursor there, with the cursor sound when hoverSound; a
    // click moves it there and decides it.
    void SetEntryTriggers(const std::vector<platform::SceneObject*>& entries, bool hoverSound);
    // B cancels and A decides the entry at the cursor; false when neither
    // was pressed.
    bool DecideOrCancel(uint32_t trigger);
};
