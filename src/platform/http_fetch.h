#pragma once

#include "fetch/fetch_request.h"

#include <QObject>

namespace lumivesta {

/// Calls `done` once, later, from the main loop; never if `owner` dies first, which also ends the request.
/// A request that carries credentials is not redirected to another origin.
void fetch(const FetchRequest& request, QObject* owner, std::function<void(const FetchResult&)> done);

/// Lets a test put another program in the place of the helper that makes https requests; an empty path restores it.
void replaceFetchHelper(const QString& program);

}  // namespace lumivesta
