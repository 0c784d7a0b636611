#pragma once

#include <QWidget>

class QScrollBar;

namespace lumivesta {

class MyStaticText;
class Panel;
class RenameField;

/// Holds the pages that are taller than the window: a unit's editor, or a light setting's name and editors.
class MainContainerControl : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize DesignSize{314, 160};

    MainContainerControl(QScrollBar* scrollBar, QWidget* parent);

    MyStaticText* const SettingName;
    RenameField* const SettingNameFld;

    /// Puts a panel on the page, as wide as the host.
    void stack(Panel* panel, int top, int height);

    /// Heads the page with the name of the setting at `LumivestaLightSettingIndex`, which a click renames.
    void showSettingName();

    /// Shows the page from its top. The scroll bar reaches down to `pageHeight` at every size of the window.
    void showPage(int pageHeight);

    /// Commits a name that is being edited, closes the panels and hides the host.
    void closePage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void scrollTo(int position);
    void updateScrollRange();

    QScrollBar* m_scrollBar;
    int m_pageHeight = 0;
    int m_scrollPosition = 0;
};

}  // namespace lumivesta
