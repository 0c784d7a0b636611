#pragma once

#include "web/exchange.h"

// Each page has a file of its own, and a line in the table of web/dispatch.cpp.
namespace lumivesta {

void P_index(Exchange& exchange);
void P_css(Exchange& exchange);
void P_lumivesta(Exchange& exchange);
void P_music(Exchange& exchange);
void P_movies(Exchange& exchange);
void P_zones(Exchange& exchange);
void P_scenarios(Exchange& exchange);
void P_status(Exchange& exchange);
void P_alarm(Exchange& exchange);
void P_TRIGGER(Exchange& exchange);

}  // namespace lumivesta
