#pragma once
// One place that registers the app's content before a programming scene is built: every block
// template (control, operations, variables, actions, input) and the control blocks' scene
// parts. Templates are registered once per process, so a template a test registers under a
// real name afterwards is not overwritten by the next scene build.

// Registers everything on its first call; later calls do nothing.
void RegisterContent();
