#pragma once

#include "web/http_request.h"

namespace lumivesta {

/// Carries out the first of `next`, `prev`, `play`, `stop`, `volume` and `mood` that the request asks for.
void carryOutAction(const HttpRequest& request);

/// Whether the answer to this request offers to stop the music rather than to play it.
bool countsAsPlaying(const HttpRequest& request);

}  // namespace lumivesta
