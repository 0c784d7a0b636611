#pragma once

#include <QString>

class QUrl;

namespace lumivesta {

/// An address as the log names it: by its scheme, host and port alone, since the user, path and query of a camera's
/// address often hold its login (".../snapshot.cgi?user=admin&pwd=..."). Empty for an address without a host.
QString addressInLog(const QUrl& address);

}  // namespace lumivesta
