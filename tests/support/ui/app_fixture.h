#pragma once

#include "core/lights_document.h"
#include "core/prefs.h"
#include "support/basics.h"
#include "support/simulated_units.h"
#include "ui/main/bars.h"
#include "ui/main/main_window.h"
#include "ui/main/row_tags.h"

#include <QtTest/qtest_widgets.h>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

class QComboBox;
class QLineEdit;
class QMessageBox;
class QMimeData;

namespace lumivesta {

class App;
class StripedList;

/// The whole program in this process, worked with key and mouse events.
class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    /// Call after the preferences and files are as the test wants them. A second call restarts the program.
    void start();
    void quit();

    MessageLog messages;

private:
    std::unique_ptr<App> m_app;
};

/// The controls of that name that are not hidden, in the order in which they were made.
QList<QWidget*> controlsNamed(const char* name);

/// Throws, and so fails the test, when there is no such control on the screen.
template <typename Control = QWidget>
Control* control(const char* name, int nth = 0)
{
    auto* found = dynamic_cast<Control*>(controlsNamed(name).value(nth));
    if (!found)
        throw std::runtime_error(std::string("No visible control ") + name);
    return found;
}

void click(QWidget* widget);
void clickCell(StripedList* list, int row, int column);
/// Clicks a row of the source list, after opening its folder if need be.
void clickRow(int tag);
void clickFooter(FooterButton button);
/// Fails on an item that is disabled, as the user could not choose it.
void chooseMenuItem(const char* name);
/// The items of a menu as a screen reader reads them: a separator as "|" and its text, a disabled item in brackets.
QStringList readMenu(const char* name);
/// Opens the popup and picks a row.
void choose(QComboBox* popup, int row);
/// Opens the preferences and turns them to the page of the control of that name.
void turnPreferencesTo(const char* name);
/// Focuses the field and types over its text.
void typeInto(QLineEdit* field, const QString& text);
/// Positive notches turn the wheel upwards.
void turnWheel(QWidget* widget, int notches);
/// False when the target refuses the data.
bool drop(QWidget* target, QPoint position, const QMimeData& data);

/// The message boxes on the screen, once those that were due have come.
QList<QMessageBox*> messageBoxes();
/// The texts of the message boxes on the screen.
QStringList messageBoxTexts();
/// Closes the message boxes on the screen, and those that come up in turn behind them, and returns their texts in
/// the order in which they came.
QStringList dismissMessageBoxes();
/// For each message box on the screen, the window that it belongs to: its object name, else its class; "" for none.
QStringList messageBoxOwners();

}  // namespace lumivesta
