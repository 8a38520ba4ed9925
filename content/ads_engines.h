#pragma once
// The ad layer's part of the root template "Velkor": its engines on the "AdEngine" object.
namespace qx5 {
class GameObject;
}

// Adds AdEngine, HuaweiAdEngine, PlexaAdEngine and PangolinAd to the root's "AdEngine" object,
// so they start and stop with it (Velkor activates it when ads are enabled).
void AddAdEngines(qx5::GameObject& root);
// Installs the ad hooks and adds AddAdEngines to the root template; once per process.
void RegisterAdContent();
