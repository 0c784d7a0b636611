#pragma once

#include "core/records.h"

#include <span>

// Every sender leaves the channels that are off as they are, and sends nothing when all are off.
namespace lumivesta {

inline namespace LumivestaLightModule {
/// 1: stored levels go out on a curve that looks even to the eye.
inline int LogarithmScales = 0;
}  // namespace LumivestaLightModule

/// Sends the stored levels, scaled by the master dimmer.
void SetLumivestaLights(Unit unit);

/// The same for each unit in turn, with the frames of all of them in one call to the system.
void SetLumivestaLights(std::span<const Unit> units);

/// Screen following: each channel shows its colour's share of its stored level.
void SetLumivestaLightsWRGB2(Unit unit, int w, int r, int g, int b, int fade);

/// The random effect: each channel shows its colour, less what its stored level lacks of full.
void SetLumivestaLightsWRGB1(Unit unit, int w, int r, int g, int b, int fade);

/// Music following: as the random effect, amplified by the gain. White takes the mean of the three colours.
void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain);

/// Automatic music following: each channel shows how far its colour is above the threshold, whatever is stored.
void SetLumivestaLightsWRGB(Unit unit, int r, int g, int b, int fadeR, int fadeG, int fadeB, int gain, int thresholdR,
                            int thresholdG, int thresholdB);

}  // namespace lumivesta
