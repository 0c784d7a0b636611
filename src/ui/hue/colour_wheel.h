#pragma once

#include <QWidget>

namespace lumivesta {

/// Picks the colour under the pointer at a press, and for as long as the button is held.
class ColourWheel : public QWidget {
    Q_OBJECT

public:
    explicit ColourWheel(QWidget* parent);

signals:
    void picked(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pick(const QMouseEvent& event);
};

}  // namespace lumivesta
