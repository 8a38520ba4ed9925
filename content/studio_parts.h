#pragma once
// Our own aids of the programming scene, beyond the game's subsystems (studio/):
//   Editor   "Block help"          BlockHelpTip on the canvas: a palette entry rested on for a
//                                  second says what its block does
//   Editor   "Learning controls"   inside the programming view: "Slow", "Step", "Reset" in a row
//                                  at its bottom-left corner (SlowMotion and ShipReset on the
//                                  canvas), "ZoomIn", "ZoomOut", "Fit" in a column at its
//                                  bottom-right corner (AreaZoom on the view), and the
//                                  background's menu "AreaMenu" (AreaMenu on the canvas)
void AddStudioSceneParts();
