#include "ui/controls/message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace lumivesta {

namespace {

/// The windows that a box may belong to, nearest first: the window of a widget, and those that it stays above.
using Windows = QList<QPointer<QWidget>>;

Windows windowsOf(QWidget* widget)
{
    Windows windows;
    for (QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        windows << window;
    return windows;
}

struct WaitingMessage {
    QString text;
    Windows windows;
};

/// Messages that wait for the box on the screen, in the order in which they arose.
QList<WaitingMessage>& waitingMessages()
{
    static QList<WaitingMessage> messages;
    return messages;
}

QList<const QMessageBox*> boxesOnScreen()
{
    QList<const QMessageBox*> boxes;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* box = qobject_cast<const QMessageBox*>(window); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

/// A box over another would be read first, and hide the one that came before it.
void showNextMessage()
{
    if (waitingMessages().isEmpty() || !boxesOnScreen().isEmpty())
        return;
    const WaitingMessage next = waitingMessages().takeFirst();
    const auto open = std::ranges::find_if(
        next.windows, [](const QPointer<QWidget>& window) { return window && !window->isHidden(); });
    makeMessageBox(next.text, open == next.windows.end() ? nullptr : open->data())->show();
}

void showInTurn(const QString& text, Windows windows)
{
    if (std::ranges::any_of(boxesOnScreen(), [&](const QMessageBox* box) { return box->text() == text; }) ||
        std::ranges::any_of(waitingMessages(), [&](const WaitingMessage& message) { return message.text == text; }))
        return;
    waitingMessages().append({text, std::move(windows)});
    showNextMessage();
}

}  // namespace

QMessageBox* makeMessageBox(const QString& text, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, "Lumivesta", QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box as narrow as a short text leaves its title no room beside the window's buttons.
    constexpr int NarrowestBox = 240;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(NarrowestBox, 0), grid->rowCount(), 0, 1, grid->columnCount());
    // Whoever shows the box, a message that waits for it comes once it has gone.
    QObject::connect(box, &QObject::destroyed, qApp, showNextMessage, Qt::QueuedConnection);
    return box;
}

void showMessageBox(const QString& text, QWidget* parent)
{
    showInTurn(text, windowsOf(parent));
}

void showMessageFor(QWidget* widget, const QString& text)
{
    QTimer::singleShot(0, qApp, [widget = QPointer(widget), text] { showInTurn(text, windowsOf(widget)); });
}

}  // namespace lumivesta
