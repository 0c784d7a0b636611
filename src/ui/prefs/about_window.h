#pragma once

#include <QDialog>

namespace lumivesta {

/// Shows the logo and the version. A click anywhere closes it.
class AboutWD : public QDialog {
    Q_OBJECT

public:
    explicit AboutWD(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace lumivesta
