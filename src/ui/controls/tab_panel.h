#pragma once

#include <QWidget>

class QTabBar;

namespace lumivesta {

/// Tabs over pages whose controls are placed in the coordinates of the panel around them.
/// Place the tab panel first, then add its pages.
class TabPanel : public QWidget {
    Q_OBJECT

public:
    explicit TabPanel(QWidget* parent);

    /// The parent for the page's controls.
    QWidget* addPage(const QString& caption);

    QTabBar* tabBar() const { return m_tabBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_tabBar;
    QList<QWidget*> m_pages;
};

}  // namespace lumivesta
