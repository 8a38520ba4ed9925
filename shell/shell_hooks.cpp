/*
 * Empties the hook slots, which are static and would otherwise carry over between tests.
 */
#include "shell/shell_hooks.h"

void ShellHooks::ResetForTests()
{
    addGameCenter = nullptr;
    addUmengEngine = nullptr;
    configureUmeng = nullptr;
    umengInit = nullptr;
    pangolinInitSDK = nullptr;
    pangolinShowFullScreen = nullptr;
    openAppStoreUrl = nullptr;
    openWebview = nullptr;
}
