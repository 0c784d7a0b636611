#include "ui/main/bars.h"

#include "alarm/alarm_state.h"
#include "core/light_state.h"
#include "core/pictures.h"
#include "media/player.h"
#include "ui/controls/gradients.h"
#include "ui/controls/theme.h"
#include "ui/main/main_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivesta {

namespace {

constexpr int StripHeight = 20;
constexpr int ToolSize = 16;
constexpr int PlayerReach = 62;  // of the player's buttons, from the middle of the footer
constexpr QColor LineGrey{0x80, 0x80, 0x80};
constexpr QColor StripGrey{0x40, 0x40, 0x40};

struct Tool {
    FooterButton button;
    bool MainWindow::*offered;
    int left;
    QImage (*icon)();
};

constexpr Tool Tools[] = {
    {FooterButton::Add, &MainWindow::add, 16, pictures::add_16x16},
    {FooterButton::Remove, &MainWindow::remove, 48, pictures::remov_16x16},
    {FooterButton::Add1, &MainWindow::add1, 256, pictures::add_16x16},
    {FooterButton::Remove1, &MainWindow::remove1, 288, pictures::remov_16x16},
};

/// The red band, and a dark strip under a grey line.
void paintBar(QPainter& painter, QSize size, int lineTop)
{
    using namespace colours;
    const std::vector<ColourStop> band = {{0, DarkRed}, {0.3, Red}, {0.7, Red}, {1, DarkRed}};
    const std::vector<ColourStop> strip = {{0, StripGrey}, {0.7, {0x10, 0x10, 0x10}}, {1, Qt::black}};
    painter.drawImage(0, 0, CreateGradient(size.width(), size.height(), band, false));
    painter.drawImage(0, lineTop + 1, CreateGradient(size.width(), StripHeight, strip, true));
    painter.fillRect(0, lineTop, size.width(), 1, LineGrey);
}

/// Bold lettering in the band's own red, with a pale rim so that it does not vanish towards the middle of the bar.
void drawLettering(QPainter& painter, QPoint baseline, const QString& text, int size)
{
    QPainterPath letters;
    letters.addText(baseline, uiFont(size, true), text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(letters, QPen(QColor(0xF0, 0xC8, 0xA8), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(letters, colours::Red);
}

}  // namespace

void TopContainerControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBar(painter, size(), Height - StripHeight - 1);
    drawLettering(painter, {21, 58}, alarmStateText(AlarmState), 50);
    painter.drawImage(width() / 2 - 84, 10, pictures::logo());
}

BotContainerControl::BotContainerControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void BotContainerControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBar(painter, size(), 0);
    painter.fillRect(MainWindow::SourceListWidth, 0, 1, StripHeight + 1, StripGrey);
    for (const Tool& tool : Tools) {
        if (mainWindow()->*tool.offered)
            painter.drawImage(tool.left, 3, tool.icon());
    }

    constexpr int NameSize = 20;
    constexpr int Margin = 16;
    const int middle = width() / 2;
    const QFontMetrics metrics(uiFont(NameSize, true));
    // Each name keeps to its side of the player's buttons.
    const auto fitted = [&](const QString& name) {
        return metrics.elidedText(name, Qt::ElideRight, middle - PlayerReach - Margin);
    };
    const QString song = fitted(ActiveSongName);
    drawLettering(painter, {Margin, 47}, fitted(ActiveSettingName), NameSize);
    drawLettering(painter, {width() - metrics.horizontalAdvance(song) - Margin, 47}, song, NameSize);

    if (!MoviePlayer1->hasMovie())
        return;
    painter.drawImage(middle - 56, 29, pictures::skipb_24x24());
    painter.drawImage(middle - 16, 25, MoviePlayer1->isPlaying() ? pictures::pause_32x32() : pictures::play_32x32());
    painter.drawImage(middle + 32, 29, pictures::skipf_24x24());
}

FooterButton BotContainerControl::buttonAt(QPoint position) const
{
    for (const Tool& tool : Tools) {
        if (mainWindow()->*tool.offered && QRect(tool.left, 0, ToolSize + 1, StripHeight).contains(position))
            return tool.button;
    }
    const double fromMiddle = position.x() - width() / 2.0;
    if (position.y() <= StripHeight || qAbs(fromMiddle) >= PlayerReach || !MoviePlayer1->hasMovie())
        return FooterButton::None;
    if (qAbs(fromMiddle) <= 24)
        return FooterButton::PlayStop;
    return fromMiddle < 0 ? FooterButton::PreviousSong : FooterButton::NextSong;
}

void BotContainerControl::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(buttonAt(event->pos()) == FooterButton::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void BotContainerControl::mousePressEvent(QMouseEvent* event)
{
    const FooterButton button = buttonAt(event->pos());
    if (event->button() == Qt::LeftButton && button != FooterButton::None)
        emit pressed(button);
}

}  // namespace lumivesta
