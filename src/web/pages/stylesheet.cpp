#include "web/pages/pages.h"

namespace lumivesta {

void P_css(Exchange& exchange)
{
    // The build makes this string literal from resources/lumivesta.css.
    constexpr const char* Stylesheet =
#include "lumivesta.css.inc"
        ;
    exchange.response.describe("text/css; charset=utf-8", CacheForAWeek);
    exchange.answerWithLength(HttpStatus::Ok, Stylesheet);
}

}  // namespace lumivesta
