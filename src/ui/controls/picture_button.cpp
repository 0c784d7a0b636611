#include "ui/controls/picture_button.h"

#include <QPainter>

namespace lumivesta {

PictureButton::PictureButton(QImage picture, QWidget* parent) : QAbstractButton(parent), m_picture(std::move(picture))
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(QPoint(), m_picture);
}

}  // namespace lumivesta
