#pragma once

#include "core/product.h"

#include <QString>

namespace lumivesta {

inline QString getLumivestaVersion()
{
    return QString("Lumivesta™ %1.%2.%3")
        .arg(product::MajorVersion)
        .arg(product::MinorVersion)
        .arg(product::BugVersion);
}

}  // namespace lumivesta
