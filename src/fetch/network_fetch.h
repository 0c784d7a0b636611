#pragma once

#include "fetch/fetch_request.h"

#include <QObject>

namespace lumivesta {

/// Makes the request with Qt's network manager, in this process, and keeps the promises of `fetch()`.
void fetchInProcess(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done);

/// The error of a request that has reached its deadline.
QString deadlineError(std::chrono::milliseconds deadline);

/// Calls `done` from the main loop, unless `owner` dies first. A caller that reacts by deleting the owner
/// then deletes no object whose code is still on the stack.
void answerLater(QObject* owner, std::function<void(const FetchResult&)> done, const FetchResult& result);

}  // namespace lumivesta
