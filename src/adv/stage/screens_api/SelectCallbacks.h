#pragma once
// How a selection screen reports: once when it starts closing, once when it
// has closed. The stage passes both on to the engine with the same values.
#include <functional>

namespace Adv {

class SelectCtrl;

// (kind, script address to continue at, 1 for a choice or 0 for the back
// item or a notebook tab switch, cursor to remember: -1 after the notebook
// shortcut).
using SelectResultCallback = std::function<void(int k, int ptr, int param, int cur)>;

// (kind, param): the screen begins to close; param is 1 unless the back item
// was chosen.
using SelectEndStartCallback = std::function<void(int k, int param)>;

// Receives a screen created in the background, once its template is in.
template <class Screen>
using OnCreateDelegate = std::function<void(Screen*)>;

} // namespace Adv
