#include "fetch/address_in_log.h"

#include <QUrl>

namespace lumivesta {

QString addressInLog(const QUrl& address)
{
    // An address that Qt cannot read may still have a host, which is then a piece of its login ("http://admin:p#ss@").
    if (!address.isValid() || address.host().isEmpty())
        return {};
    return address.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

}  // namespace lumivesta
