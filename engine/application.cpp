/*
 * Keeps one process-wide quit flag that stays raised until it is reset; nothing here stops
 * anything.
 */
#include "application.h"

#include "log.h"

namespace qx5 {
namespace {
bool gQuitRequested = false;
}

void Application::Quit()
{
    Log::Message("Application.Quit");
    gQuitRequested = true;
}

bool Application::QuitRequested() { return gQuitRequested; }

void Application::ResetQuit() { gQuitRequested = false; }

} // namespace qx5
