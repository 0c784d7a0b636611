#pragma once

#include <QWidget>

namespace lumivesta {

/// The header bar: the alarm state and the logo.
class TopContainerControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 100;

    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

enum class FooterButton { None, Add, Remove, Add1, Remove1, PreviousSong, PlayStop, NextSong };

/// The footer bar: the add and remove tools, the active setting and song, and the player's buttons.
class BotContainerControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 60;

    explicit BotContainerControl(QWidget* parent);

signals:
    /// Only for a button that is on offer.
    void pressed(lumivesta::FooterButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FooterButton buttonAt(QPoint position) const;
};

}  // namespace lumivesta
