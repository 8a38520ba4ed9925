#include "ad_hooks.h"

#include "desktop_ad_stand_ins.h"
#include "pangolin_ad.h"

#include "shell/shell_hooks.h"

void InstallAdHooks()
{
    ShellHooks::pangolinInitSDK = [] { PangolinAd::initSDK(); };
    ShellHooks::pangolinShowFullScreen = [] { PangolinAd::showFullScreen(); };
    InstallDesktopAdStandIns();
}
