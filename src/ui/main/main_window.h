#pragma once

#include <QMainWindow>

class QScrollBar;

namespace lumivesta {

class AppleListbox;
class BotContainerControl;
class MainContainerControl;
class MainMenuBar;
class NewsView;
class Panel;
class TopContainerControl;

/// The frame around every panel. Its sizes and positions are those of the area below the menu bar.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int SourceListWidth = 239;

    MainWindow();
    ~MainWindow() override;

    MainMenuBar* menus;
    TopContainerControl* TopCC0;
    BotContainerControl* BotCC0;
    AppleListbox* AppleListbox1;
    NewsView* MainHTMLViewer;
    MainContainerControl* MainContainerControl1;
    QScrollBar* ScrollBar1;

    // The tools that the footer offers, once RefreshBot() has been called.
    bool add = false;      ///< a unit or a zone
    bool remove = false;   ///< the unit or zone that is open
    bool add1 = false;     ///< a light setting or a scenario
    bool remove1 = false;  ///< the selected light setting, zone member or scenario

    /// Lets a panel fill the content area.
    void showPanel(Panel* panel);

    /// Closes every panel and forgets what was shown.
    void CleanUpUI();

    /// Shows the window at the size that it had last, and stores its size from then on.
    void showAtStoredSize();

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect contentArea() const;
    QSize withMenuBar(QSize size) const;

    bool m_storesSize = false;
};

/// The one main window.
MainWindow* mainWindow();

}  // namespace lumivesta
