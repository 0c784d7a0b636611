#include "ui/controls/panel.h"

#include <QApplication>

namespace lumivesta {

Panel::Panel(QSize designSize, QWidget* parent) : QWidget(parent)
{
    resize(designSize);
    setAutoFillBackground(true);
}

void Panel::embed(QWidget* host, QRect rect, Anchors anchors)
{
    setParent(host);
    place(this, rect, anchors);
    show();
}

void Panel::closePanel()
{
    if (std::exchange(m_closing, true))
        return;
    // A field that commits on losing the focus must do so while its panel is still whole.
    if (QWidget* focused = QApplication::focusWidget(); isAncestorOf(focused))
        focused->clearFocus();
    closing();
    closePanelsIn(this);
    m_lifetime.reset();
    hide();
    deleteLater();
}

void closePanelsIn(QWidget* host)
{
    for (Panel* panel : host->findChildren<Panel*>())
        panel->closePanel();
}

}  // namespace lumivesta
