#include "ui/controls/tab_panel.h"

#include "ui/controls/anchors.h"
#include "ui/controls/theme.h"

#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

namespace lumivesta {

namespace {
constexpr int BarHeight = 24;
}

TabPanel::TabPanel(QWidget* parent) : QWidget(parent), m_tabBar(new QTabBar(this))
{
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int current) {
        for (int n = 0; n < m_pages.size(); ++n)
            m_pages[n]->setVisible(n == current);
    });
}

QWidget* TabPanel::addPage(const QString& caption)
{
    // A page covers the tabs' strip too, so that a control may reach into it; the tabs stay on top.
    auto* page = new QWidget(this);
    place(page, rect(), Anchor::All);
    setFrame(page, rect());
    page->hide();
    m_pages << page;
    m_tabBar->addTab(plainCaption(caption));
    m_tabBar->raise();
    return page;
}

void TabPanel::paintEvent(QPaintEvent*)
{
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect.setTop(BarHeight - 2);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TabPanel::resizeEvent(QResizeEvent*)
{
    m_tabBar->setGeometry(0, 0, width(), BarHeight);
}

}  // namespace lumivesta
