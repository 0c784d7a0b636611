#include "ui/media/gstreamer_notice.h"

#include "core/ui_texts.h"
#include "ui/controls/anchors.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QPushButton>

namespace lumivesta {

namespace {

constexpr const char* DownloadPage = "https://gstreamer.freedesktop.org/download/";

}  // namespace

GetQTWindow::GetQTWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("GetQTWindow");
    setWindowTitle(t_GetQT());

    auto* notice = makeControl<MyStaticText>(this, "Notice", {}, t_YouNeedQT());
    auto* button = makeControl<QPushButton>(this, "GetQTButton", t_GetQT(), plainCaption(t_GetQT()));
    notice->setWordWrap(true);
    notice->setFixedWidth(400);
    // The window comes up by itself, and a stray Return must not end the program.
    button->setAutoDefault(false);
    setFocus();

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(16);
    column->addWidget(notice);
    column->addWidget(button, 0, Qt::AlignRight);

    connect(button, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(DownloadPage));
        mainWindow()->close();
    });
}

}  // namespace lumivesta
