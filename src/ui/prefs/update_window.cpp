#include "ui/prefs/update_window.h"

#include "core/activity.h"
#include "core/prefs.h"
#include "core/ui_texts.h"
#include "platform/files.h"
#include "platform/http_fetch.h"
#include "ui/controls/anchors.h"
#include "ui/controls/message_boxes.h"
#include "ui/controls/text_controls.h"
#include "ui/prefs/single_window.h"

#include <QBoxLayout>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;
using enum UpdateCheck::Outcome;

constexpr auto LongestDownload = 30min;
constexpr qint64 LargestDownload = qint64{512} << 20;

/// Long enough to read the window's last words, and for the file manager to be asked.
constexpr auto PauseBeforeQuit = 3s;

QString unusedDownloadPath(const QString& folder, const QString& version)
{
    const QString stem = folder + "/Lumivesta " + version;
    QString path = stem + ".zip";
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = stem + '(' + QString::number(n) + ").zip";
    return path;
}

}  // namespace

UpdateWindow::UpdateWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("UpdateWindow");
    setWindowTitle(t_LumivestaUpdate());
    setFixedSize(440, 150);

    Label1 = makeControl<MyStaticText>(this, "Label1", {});
    ProgressBar1 = makeControl<QProgressBar>(this, "ProgressBar1", "Download progress");
    PushButton1 = makeControl<QPushButton>(this, "PushButton1", {});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop);
    // The window can come up by itself under the user's fingers, and a download ends the program.
    PushButton1->setAutoDefault(false);
    PushButton1->setFocusPolicy(Qt::TabFocus);
    setFocus();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);
    column->addWidget(Label1, 1);
    column->addWidget(ProgressBar1);
    column->addWidget(PushButton1, 0, Qt::AlignRight);

    connect(PushButton1, &QPushButton::clicked, this, [this] {
        if (PushButton1->text() == t_Close())
            close();
        else
            download();
    });
}

void UpdateWindow::check()
{
    if (m_downloading)
        return;
    say("Checking for updates...", false);
    ProgressBar1->setMaximum(0);
    ProgressBar1->show();
    m_request = std::make_unique<QObject>();
    CheckForUpdates(m_request.get(), [this](const UpdateCheck& result) { showResult(result); });
}

void UpdateWindow::showResult(const UpdateCheck& result)
{
    if (m_downloading)
        return;
    m_result = result;
    if (result.outcome == Available)
        say(t_ANewVersionIsAvailable() + "\nLumivesta " + result.UpdateVersion, true);
    else
        say(result.outcome == UpToDate ? t_NoNewVersions() : t_CouldNotCheckForUpdates(), false);
}

void UpdateWindow::say(const QString& text, bool offersDownload)
{
    Label1->setText(text);
    ProgressBar1->setMaximum(100);
    ProgressBar1->reset();
    ProgressBar1->setVisible(offersDownload);
    PushButton1->setText(offersDownload ? t_DownloadTheNewVersion() : t_Close());
    PushButton1->setEnabled(true);
}

void UpdateWindow::download()
{
    m_downloading = true;
    PushButton1->setEnabled(false);
    const auto showProgress = [this](qint64 received, qint64 total) {
        // Without a total the bar only shows that it is busy.
        ProgressBar1->setMaximum(total > 0 ? 100 : 0);
        if (total > 0)
            ProgressBar1->setValue(static_cast<int>(100 * received / total));
    };
    m_request = std::make_unique<QObject>();
    fetch({.url = m_result.UpdateLocation,
           .deadline = LongestDownload,
           .maxBytes = LargestDownload,
           .progress = showProgress},
          m_request.get(), [this](const FetchResult& reply) { finishDownload(reply); });
}

void UpdateWindow::finishDownload(const FetchResult& reply)
{
    const auto fail = [this](const QString& message) {
        m_downloading = false;
        showResult(m_result);
        showMessageFor(this, message);
    };
    if (!reply.ok() || reply.body.isEmpty())
        return fail("The new version could not be downloaded.");

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = unusedDownloadPath(desktop, m_result.UpdateVersion);
    if (!QDir().mkpath(desktop) || !writeFileAtomically(path, reply.body))
        return fail("The new version could not be saved as " + path + '.');

    say(t_DownloadComplete(), false);
    ShowFolder(path);
    // Makes way for the new version.
    QTimer::singleShot(PauseBeforeQuit, mainWindow(), &QWidget::close);
}

void checkForUpdatesQuietly()
{
    if (UpdateFeed.isEmpty())
        return;
    CheckForUpdates(mainWindow(), [](const UpdateCheck& result) {
        if (result.outcome == Available && prefs::number("autoupdate") > 0)
            showWindow<UpdateWindow>()->showResult(result);
    });
}

}  // namespace lumivesta
