#include "core/ui_texts.h"

#include "core/product.h"

#include <QCoreApplication>

namespace lumivesta {

QString uiText(const char* key, const char* english)
{
    return QCoreApplication::translate("LumivestaLightModule", english, key);
}

QString LumivestaLightModule::t_WebSiteAddress()
{
    return uiText("LumivestaLightModule.t_WebSiteAddress", product::WebSite);
}

}  // namespace lumivesta
