/*
 * Looks up GeneralSharing at each call and runs its media sharing click handler.
 */
#include "share_engine.h"

#include "general_sharing.h"

#include "engine/world.h"

void ShareEngine::ShareScreenShot()
{
    if (GeneralSharing* sharing = qx5::World::Current().FindObjectOfType<GeneralSharing>())
        sharing->OnAndroidMediaSharingClick();
}
