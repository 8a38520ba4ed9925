/*
 * Puts the ad components on the root template's "AdEngine" object. RegisterAdContent installs the
 * hooks and hands over AddAdEngines as a template part, which looks the object up by name when
 * given a root.
 */
#include "content/ads_engines.h"

#include "ads/ad_engine.h"
#include "ads/ad_hooks.h"
#include "ads/huawei_ad_engine.h"
#include "ads/pangolin_ad.h"
#include "ads/plexa_ad_engine.h"
#include "content/shell_templates.h"
#include "engine/game_object.h"
#include "engine/log.h"

using namespace qx5;

void AddAdEngines(GameObject& root)
{
    GameObject* object = root.Find("AdEngine");
    if (!object) {
        // Without the object the root is left unchanged.
        Log::Error("AddAdEngines: the root template has no \"AdEngine\" object; no ads are added");
        return;
    }
    object->AddComponent<AdEngine>();
    object->AddComponent<HuaweiAdEngine>();
    object->AddComponent<PlexaAdEngine>();
    object->AddComponent<PangolinAd>();
}

void RegisterAdContent()
{
    // The static's initialiser runs once, so repeated calls add no second part.
    static const bool registered = [] {
        InstallAdHooks();
        AddRootTemplatePart(AddAdEngines);
        return true;
    }();
    (void)registered;
}
