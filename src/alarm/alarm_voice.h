#pragma once

#include "platform/speech.h"

namespace lumivesta {

inline namespace LumivestaLightModule {
/// Announces the alarm's state, its recordings and its mails.
inline Speech* AlarmVoice = nullptr;
}  // namespace LumivestaLightModule

}  // namespace lumivesta
