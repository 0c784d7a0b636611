#pragma once

#include <QObject>
#include <functional>

namespace lumivesta {

/// Turns SIGTERM, SIGINT and SIGHUP into a call from the main loop, so that the program can end in good order.
void onTerminationRequest(QObject* owner, std::function<void()> handler);

}  // namespace lumivesta
