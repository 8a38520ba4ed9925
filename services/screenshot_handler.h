#pragma once
// ScreenshotHandler: completion events for saving pictures to the gallery, which this build
// does not do, and the stored screenshot counter.
#include "shell/multicast_callback.h"

#include "engine/component.h"

#include <string>
#include <string_view>

class ScreenshotHandler {
public:
    // Waits one frame, then invokes ScreenshotFinishedSaving when callback is set. Saves nothing.
    // Run it on a component: owner.StartRoutine(ScreenshotHandler::Save(...)).
    static qx5::Routine Save(std::string fileName, std::string albumName, bool callback);
    // Waits one frame, logs the path, then invokes ImageFinishedSaving when callback is set.
    static qx5::Routine SaveExisting(std::string filePath, bool callback);

    // Stored "screenShotNumber", 0 when absent.
    [[nodiscard]] static int GetScreenShotNumber();
    static void SetScreenShotNumber(int number);

    static inline MulticastCallback ScreenshotFinishedSaving;
    static inline MulticastCallback ImageFinishedSaving;
    static inline std::string savedImagePath;
};
