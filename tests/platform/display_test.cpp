#include "platform/display.h"
#include "support/basics.h"

#include <QDir>

namespace lumivesta {

TEST(Display, IsFoundWhereThePlatformThatQtWouldChooseHasOne)
{
    const QString runtime = QDir::home().filePath("runtime");
    putFile(runtime + "/wayland-0", "");
    // arguments, environment, whether Qt would find a display
    const std::tuple<QStringList, QStringList, bool> cases[] = {
        {{}, {}, false},
        {{}, {"DISPLAY="}, false},
        {{}, {"DISPLAY=:0"}, true},
        {{"-display", ":1"}, {}, true},
        {{}, {"WAYLAND_DISPLAY=wayland-1"}, true},
        {{}, {"XDG_RUNTIME_DIR=" + runtime}, false},
        {{}, {"XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=" + runtime}, true},
        {{}, {"XDG_SESSION_TYPE=wayland", "XDG_RUNTIME_DIR=" + QDir::homePath()}, false},
        {{}, {"QT_QPA_PLATFORM=offscreen"}, true},
        {{"-platform", "vnc:size=800x600"}, {}, true},
        {{"-platform", "xcb"}, {"QT_QPA_PLATFORM=offscreen"}, false},
        {{}, {"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"}, true},
        {{}, {"QT_QPA_PLATFORM=xcb;offscreen"}, true},
        {{}, {"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=wayland-1"}, true},
        {{}, {"QT_QPA_PLATFORM=wayland-egl;xcb"}, false},
    };
    for (const auto& [arguments, variables, found] : cases) {
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        EXPECT_EQ(findsADisplay(QStringList{"Lumivesta"} + arguments, environment), found)
            << (arguments + variables).join(' ').toStdString();
    }
}

}  // namespace lumivesta
