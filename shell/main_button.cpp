/*
 * Forwards the main screen's quit click to the application.
 */
#include "shell/main_button.h"

#include "engine/application.h"

void MainButton::OnQuitClick() { qx5::Application::Quit(); }
