#include "ui/main/menu_bar.h"

#include "core/ui_texts.h"

#include <QApplication>
#include <QKeyEvent>

namespace lumivesta {

namespace {

struct Item {
    const char* name;
    QString text;  ///< "-" for a separator, which shows no text
    QKeySequence shortcut;
};

QMenu* addItems(QMenuBar* bar, const char* name, const QString& title, std::initializer_list<Item> items)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    for (const Item& item : items) {
        // A separator with a text would draw that text at its left end.
        QAction* action = item.text == "-" ? menu->addSeparator() : menu->addAction(item.text, item.shortcut);
        action->setObjectName(item.name);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return menu;
}

/// Every text control knows the editing keys, so an Edit item only has to press its key there.
void pressInFocusedText(QKeyCombination key)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !(focused->inherits("QLineEdit") || focused->inherits("QTextEdit")))
        return;
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    // Delivered by hand, since the application would take the key for the item's shortcut again.
    static_cast<QObject*>(focused)->event(&press);
}

}  // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    addItems(this, "FileMenu", t_File(),
             {
                 {"about_llumivesta", t_AboutLumivesta()},
                 {"Preferences", t_Preferences()},
                 {"file_newlightsetting", t_NewLightSetting(), Qt::CTRL | Qt::Key_N},
                 {"detectunits", t_DetectLumivestaUnits(), Qt::CTRL | Qt::Key_L},
                 {"file_xportlightsettings", t_ExportLightSettings(), Qt::CTRL | Qt::Key_E},
                 {"file_importlightsettings", t_ImportLightSettings(), Qt::CTRL | Qt::Key_I},
                 {"FileQuit", "&Quit", Qt::CTRL | Qt::Key_Q},
             });
    const QMenu* edit = addItems(this, "EditMenu", t_Edit(),
                                 {
                                     {"EditUndo", "&Undo", Qt::CTRL | Qt::Key_Z},
                                     {"UntitledMenu1", "-"},
                                     {"EditCut", "Cu&t", Qt::CTRL | Qt::Key_X},
                                     {"EditCopy", "&Copy", Qt::CTRL | Qt::Key_C},
                                     {"EditPaste", "&Paste", Qt::CTRL | Qt::Key_V},
                                     {"EditClear", "&Delete"},
                                     {"UntitledMenu0", "-"},
                                     {"EditSelectAll", "Select &All", Qt::CTRL | Qt::Key_A},
                                 });
    addItems(this, "HelpMenu", t_Help(),
             {
                 {"CheckForUpdatesItem", t_CheckForUpdates()},
                 {"LatestNews", t_LatestNews()},
                 {"WebSiteItem", t_WebSiteAddress().isEmpty() ? t_WebSite() : t_WebSiteAddress()},
             });

    connect(edit, &QMenu::triggered, this, [](const QAction* item) {
        pressInFocusedText(item->shortcut().isEmpty() ? QKeyCombination(Qt::Key_Delete) : item->shortcut()[0]);
    });
}

void MainMenuBar::bind(const char* itemName, const std::function<void()>& command, bool available)
{
    if (auto* item = findChild<QAction*>(itemName)) {
        connect(item, &QAction::triggered, this, command);
        item->setEnabled(available);
    }
}

}  // namespace lumivesta
