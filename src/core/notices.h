#pragma once

#include <QObject>
#include <exception>

namespace lumivesta {

/// What the engine has to tell whoever shows it.
class Notices : public QObject {
    Q_OBJECT

signals:
    void messageDue(const QString& text);
    void headerChanged();
    void footerChanged();
};

Notices* notices();

/// Shows a message box and returns at once.
void showMessage(const QString& text);

/// Asks the header bar to show the current alarm state.
void RefreshTop();

/// Asks the footer bar to show the current tools, names and player state.
void RefreshBot();

/// Tells the user that the named operation was abandoned.
void reportFailure(const char* operation);

/// Runs an operation whose failure is reported under its name and does not reach the caller.
template <typename Work>
void guarded(const char* operation, Work&& work)
{
    try {
        work();
    } catch (const std::exception&) {
        reportFailure(operation);
    }
}

}  // namespace lumivesta
