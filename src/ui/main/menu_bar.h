#pragma once

#include <QMenuBar>
#include <functional>

namespace lumivesta {

/// The File, Edit and Help menus. The shortcuts work from every window of the program.
class MainMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget* parent);

    /// Runs the command when the item of that name is chosen; an item that is not `available` is disabled.
    /// A name without an item is tolerated.
    void bind(const char* itemName, const std::function<void()>& command, bool available = true);
};

}  // namespace lumivesta
