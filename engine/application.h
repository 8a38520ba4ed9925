#pragma once
// The application's own life: a quit request that the window's loop honours.
//
// Implemented: Quit sets a flag; the desktop window's loop ends at its next display frame, as if
// the window had been closed. Headless runs read the flag and may stop.
// Not yet: Android (the bridge will finish the activity).

namespace qx5 {

class Application {
public:
    // Asks the app to quit at the end of the current display frame.
    static void Quit();
    [[nodiscard]] static bool QuitRequested();
    // Clears the request (tests, and a window opened again in the same process).
    static void ResetQuit();
};

} // namespace qx5
