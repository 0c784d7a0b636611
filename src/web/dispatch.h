#pragma once

#include "web/exchange.h"

namespace lumivesta {

/// Hands the request to the file or the page that it names. False when that failed, and no answer will come.
[[nodiscard]] bool dispatch(Exchange& exchange);

}  // namespace lumivesta
