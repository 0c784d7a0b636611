#pragma once

#include <QString>

namespace lumivesta {

/// The translation stored under the key, or the English text.
QString uiText(const char* key, const char* english);

inline namespace LumivestaLightModule {

#define UI_TEXT_KEYED(name, key, english)                                                                              \
    inline QString name()                                                                                              \
    {                                                                                                                  \
        return uiText("LumivestaLightModule." key, english);                                                           \
    }
#define UI_TEXT(name, english) UI_TEXT_KEYED(name, #name, english)
#include "core/ui_texts.def"
#undef UI_TEXT
#undef UI_TEXT_KEYED

QString t_WebSiteAddress();

}  // namespace LumivestaLightModule

}  // namespace lumivesta
