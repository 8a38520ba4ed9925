#pragma once
// Wires the ads into the shell: the main scene's start initialises the Pangle SDK and the
// programming scene's Back shows the held full-screen ad, through the shell's hooks. On a
// desktop bridge it also registers the ad stand-ins, so that no ad is requested or shown.
// The app calls it once it has chosen its native bridge; calling it again does no harm.
void InstallAdHooks();
