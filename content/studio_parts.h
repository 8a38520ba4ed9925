#pragma once
// Our own aids of the programming scene, beyond the game's subsystems (studio/):
//   Editor   "Block help"          BlockHelpTip on the canvas: a palette entry rested on for a
//                                  second says what its block does
//   Editor   "Learning controls"   inside the programming view: "RunControls/Slow", "Step",
//                                  "Reset" in a row at its bottom-left corner (SlowMotion and
//                                  ShipReset on the canvas), "ZoomControls/ZoomIn", "ZoomOut",
//                                  "Fit" in a column at its bottom-right corner (AreaZoom on the
//                                  view); the background's menu "AreaMenu" and the variables'
//                                  "VariableMenu" (AreaMenu, VariableMenu on the canvas), and
//                                  StageVariableMonitor on the canvas. Both groups grow in a small
//                                  window so every control stays at least 48 screen pixels.
//   Editor   "History"             HistoryRecorder on the canvas with the "Undo" and "Redo"
//                                  buttons (content/history_buttons.h); Autosave beside it when
//                                  Autosave::enabled
void AddStudioSceneParts();
