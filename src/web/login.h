#pragma once

#include "web/exchange.h"

// No login is stored. A browser shows a token that is made from its address and the secret, and gets that token as
// a cookie when it sends the secret as `pw`. A request with `pw` is judged by that alone.
namespace lumivesta {

/// The token that proves the web password for this caller, as a cookie or as `tkt`.
QByteArray passwd(const Exchange& exchange);

/// For every page and file but the alarm's: the web password, or the alarm code. Open while the password is empty.
[[nodiscard]] bool LoggedIn(Exchange& exchange);

/// For the alarm page and its snapshots: the alarm code, or as `LoggedIn` while there is none.
[[nodiscard]] bool LoggedInAlarm(Exchange& exchange);
bool hasAlarmCode();

/// For the trigger alone, which a listed camera may call without a login.
[[nodiscard]] bool loggedInOrCamera(Exchange& exchange);

}  // namespace lumivesta
