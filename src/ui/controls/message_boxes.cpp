#include "ui/controls/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace lumivesta {

QMessageBox* makeMessageBox(const QString& text, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, "Lumivesta", QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void showMessageBox(const QString& text, QWidget* parent)
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const auto* box = qobject_cast<const QMessageBox*>(window);
        if (box && box->isVisible() && box->text() == text)
            return;
    }
    makeMessageBox(text, parent)->show();
}

void showMessageFor(QWidget* widget, const QString& text)
{
    QTimer::singleShot(0, qApp, [widget = QPointer(widget), text] {
        QWidget* window = widget ? widget->window() : nullptr;
        while (window && window->isHidden())
            window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        showMessageBox(text, window);
    });
}

}  // namespace lumivesta
