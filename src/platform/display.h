#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace lumivesta {

/// The line that says that the program cannot show its windows, and how to give it a screen; `why` is what was
/// found instead, such as "neither DISPLAY nor WAYLAND_DISPLAY names one".
QString needsAScreen(const QString& why);

/// What Qt said, category and text, while none of the platforms that it tried would start: why there is no screen.
/// Qt's own words are kept, so that the line names the plugin that is missing or failed, or the display that could
/// not be reached.
QString whyNoScreen(const QList<std::pair<QByteArray, QString>>& said);

/// While it lives, Qt chooses and loads its platform as it always does, from its options ("-platform", "--platform")
/// and variables (QT_QPA_PLATFORM and the rest); when none will start, which would abort with advice to reinstall, the
/// program ends with needsAScreen(whyNoScreen()) and exit status 1 instead. Qt's own lines about its platforms are
/// held meanwhile: they are told within that line, or passed on as they came once a platform started.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    Q_DISABLE_COPY_MOVE(DisplayGuard)
};

}  // namespace lumivesta
