#include "ui/controls/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace lumivesta
