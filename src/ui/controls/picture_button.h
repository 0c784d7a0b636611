#pragma once

#include <QAbstractButton>
#include <QImage>

namespace lumivesta {

/// A bare picture that answers to the mouse. It leaves the keyboard focus where it is.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    PictureButton(QImage picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

}  // namespace lumivesta
