#pragma once

#include "web/exchange.h"

namespace lumivesta {

/// Its name among the monthly logs.
inline constexpr const char* AccessLogName = "remote_access";

/// A line in Apache's combined format. It shows no password or token, and nothing in a request can forge a field.
QString echoLogString(const Exchange& exchange, qint64 bytesDelivered, const QDateTime& time);

/// Adds that line to the month's access log while the "logweb" preference is on.
void LogRequest(const Exchange& exchange, qint64 bytesDelivered);

}  // namespace lumivesta
