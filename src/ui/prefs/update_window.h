#pragma once

#include "ui/prefs/update_check.h"

#include <QDialog>
#include <memory>

class QProgressBar;

namespace lumivesta {

class MyStaticText;
struct FetchResult;

/// Says how an update check went, and downloads the new version to the desktop. Closing it ends what it is doing.
class UpdateWindow : public QDialog {
    Q_OBJECT

public:
    explicit UpdateWindow(QWidget* parent);

    // Neither disturbs a download.
    void check();
    void showResult(const UpdateCheck& result);

private:
    void say(const QString& text, bool offersDownload);
    void download();
    void finishDownload(const FetchResult& reply);

    MyStaticText* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* PushButton1;

    UpdateCheck m_result;
    bool m_downloading = false;
    std::unique_ptr<QObject> m_request;  // owns the check or the download that is under way
};

/// Runs unattended, so it shows nothing but a newer version, and that only if the user wants to hear of it.
void checkForUpdatesQuietly();

}  // namespace lumivesta
