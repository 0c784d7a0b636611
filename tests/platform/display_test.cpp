#include "platform/display.h"
#include "support/basics.h"

namespace lumivesta {

TEST(Display, TheReasonForNoScreenIsWhatQtSaidOfItsPlatforms)
{
    const QString notLoaded = R"(Could not load the Qt platform plugin "xcb" in "" even though it was found.)";
    const QString waylandMissing = R"(Could not find the Qt platform plugin "wayland" in "")";
    // What Qt said, by category, while no platform would start; the reason given
    const std::pair<QList<std::pair<QByteArray, QString>>, QString> cases[] = {
        {{{"qt.qpa.xcb", "could not connect to display "}, {"qt.qpa.plugin", notLoaded}},
         "neither DISPLAY nor WAYLAND_DISPLAY names one"},
        {{{"qt.qpa.xcb", "could not connect to display :77"}, {"qt.qpa.plugin", notLoaded}},
         "it cannot reach the one that it was given (could not connect to display :77)"},
        {{{"qt.qpa.plugin", waylandMissing},
          {"qt.qpa.xcb", "could not connect to display "},
          {"qt.qpa.plugin", notLoaded}},
         "it cannot reach the one that it was given (" + waylandMissing + "; could not connect to display)"},
        {{{"qt.qpa.wayland", "Failed to create wl_display (No such file or directory)"},
          {"qt.qpa.plugin", R"(Could not load the Qt platform plugin "wayland" in "" even though it was found.)"}},
         "it cannot reach the one that it was given (Failed to create wl_display (No such file or directory))"},
        // -platform wayland beside a working DISPLAY, where Qt has no plugin for Wayland
        {{{"qt.qpa.plugin", waylandMissing}}, "Qt could not load a platform plugin for it (" + waylandMissing + ")"},
        // An xcb plugin that a library of its own keeps from loading
        {{{"qt.core.library",
           R"("/qt/libqxcb.so" cannot load: Cannot load library /qt/libqxcb.so: (libxcb-icccm.so.4: )"
           "file too short)"},
          {"qt.qpa.plugin", notLoaded}},
         "Qt could not load a platform plugin for it (" + notLoaded.chopped(1) +
             "; Cannot load library /qt/libqxcb.so: (libxcb-icccm.so.4: file too short))"},
        {{}, "Qt could not load a platform plugin for it"},
    };
    for (const auto& [said, why] : cases)
        EXPECT_EQ(whyNoScreen(said), why);
}

}  // namespace lumivesta
