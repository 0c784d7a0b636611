#include "ui/prefs/about_window.h"

#include "core/pictures.h"
#include "core/ui_texts.h"
#include "core/version.h"
#include "ui/controls/anchors.h"
#include "ui/controls/gradients.h"
#include "ui/controls/text_controls.h"
#include "ui/controls/theme.h"

#include <QPainter>

namespace lumivesta {

namespace {
constexpr QSize WindowSize{340, 180};
constexpr int BannerHeight = 110;
}  // namespace

AboutWD::AboutWD(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutWD");
    setWindowTitle(t_AboutLumivesta());
    setFixedSize(WindowSize);

    auto* VersionLabel = makeControl<MyStaticText>(this, "VersionLabel", getLumivestaVersion(), getLumivestaVersion());
    VersionLabel->setFont(uiFont(theTextSize + 3, true));
    VersionLabel->setAlignment(Qt::AlignCenter);
    VersionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(VersionLabel, rect().adjusted(0, BannerHeight, 0, 0));
}

void AboutWD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, CreateGradient(width(), BannerHeight, {{0, colours::Red}, {1, colours::DarkRed}}, true));
    const QImage logo = pictures::logo();
    const QSizeF margin = (QSizeF(width(), BannerHeight) - logo.deviceIndependentSize()) / 2;
    painter.drawImage(QPointF(margin.width(), margin.height()), logo);
}

void AboutWD::mouseReleaseEvent(QMouseEvent*)
{
    close();
}

}  // namespace lumivesta
