#pragma once

#include <QWidget>

class QTabWidget;

namespace lumivesta {

class AlarmPrefsPage;

enum class PrefsTab { Web, General, Alarm };

/// Everything that the user can configure. A change takes effect at once, so there is nothing to confirm.
class PrefsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PrefsWindow(QWidget* parent);

    void ListEmailAdresses();

    QTabWidget* TabPanel1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AlarmPrefsPage* m_alarmPage;
};

/// Opens the preferences, or brings them to the front, at that page.
PrefsWindow* ShowPrefsWindow(PrefsTab tab);

}  // namespace lumivesta
