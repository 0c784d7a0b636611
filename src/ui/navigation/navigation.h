#pragma once

class QObject;

namespace lumivesta {

/// Makes the source list open the panel of its selected row, for as long as `owner` lives.
void connectNavigation(QObject* owner);

/// Makes the footer's buttons act on what the content area shows.
void connectFooterActions(QObject* owner);

/// Binds the menu items to their commands.
void ApplicationAddMenuHandlers();

}  // namespace lumivesta
