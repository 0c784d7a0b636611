#pragma once

#include <QObject>
#include <functional>

namespace lumivesta {

/// Turns SIGTERM, SIGINT and SIGHUP into a call from the main loop, so that the program can end in good order.
void onTerminationRequest(QObject* owner, std::function<void()> handler);

/// Calls the handler, while `owner` lives, if the main thread leaves through exit(). Qt does that when the display goes
/// away, which is how a logout ends on a desktop without a session manager.
void onSuddenExit(QObject* owner, std::function<void()> handler);

}  // namespace lumivesta
