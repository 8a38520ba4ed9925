#pragma once
// Our own aids of the programming scene, beyond the game's subsystems (studio/):
//   Editor   "Block help"   BlockHelpTip on the canvas: a palette entry rested on for a second
//                           says what its block does
//   Editor   "History"      HistoryRecorder on the canvas with the "Undo" and "Redo" buttons
//                           (content/history_buttons.h); Autosave beside it when
//                           Autosave::enabled
void AddStudioSceneParts();
