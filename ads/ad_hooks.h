#pragma once
// Wires the ads into the shell: the main scene's start initialises the Pangle SDK and the
// programming scene's Back shows the held full-screen ad, through the shell's hooks. Desktop
// bridges made from then on carry the ad stand-ins, so that no ad is requested or shown.
// Content calls it before anything asks for the native bridge; calling it again does no harm.
void InstallAdHooks();
