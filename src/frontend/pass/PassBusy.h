#pragma once
// The busy overlay as the bonus area uses it, through the one overlay kept
// across scenes (nothing happens when its template is missing).
class PassBusy {
public:
    // Shown at once, its spinner after the delay if still shown then.
    static void ShowLater(float seconds);
    static void Show();
    static void Hide();
};
