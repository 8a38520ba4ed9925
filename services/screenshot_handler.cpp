/*
 * Signals the end of a picture save through static events, one frame after the routine starts, and
 * keeps the screenshot counter in the settings.
 */
#include "screenshot_handler.h"

#include "engine/log.h"
#include "engine/settings.h"

qx5::Routine ScreenshotHandler::Save(std::string fileName, std::string albumName, bool callback)
{
    co_await qx5::NextFrame {};
    if (callback)
        ScreenshotFinishedSaving.Invoke();
}

qx5::Routine ScreenshotHandler::SaveExisting(std::string filePath, bool callback)
{
    co_await qx5::NextFrame {};
    // filePath is taken by value because it is read after the wait, when the caller's string may
    // be gone.
    qx5::Log::Message("Save existing file to gallery " + filePath);
    if (callback)
        ImageFinishedSaving.Invoke();
}

int ScreenshotHandler::GetScreenShotNumber() { return qx5::Settings::GetInt("screenShotNumber", 0); }

void ScreenshotHandler::SetScreenShotNumber(int number) { qx5::Settings::SetInt("screenShotNumber", number); }
