#pragma once

#include <QImage>

namespace lumivesta::pictures {

/// The picture of that name in the resource folder, loaded on first use; a null image while it cannot be loaded.
/// On a dense screen it has twice the pixels, so measure it with deviceIndependentSize().
QImage picture(const QString& name);

/// The bytes of "favicon.ico", or none.
QByteArray favicon();

/// Puts the images of the web remote into a folder. Files that are there already are the user's and stay.
void writeWebImages(const QString& folder);

// clang-format off
inline QImage button_eject_rounded_selected() { return picture("button_eject_rounded_selected"); }
inline QImage button_eject_rounded_unselected() { return picture("button_eject_rounded_unselected"); }
inline QImage button_eject_selected() { return picture("button_eject_selected"); }
inline QImage button_eject_unselected() { return picture("button_eject_unselected"); }
inline QImage button_link() { return picture("button_link"); }
inline QImage button_update_selected() { return picture("button_update_selected"); }
inline QImage button_update_unselected() { return picture("button_update_unselected"); }
inline QImage ntwrk_16x16() { return picture("ntwrk_16x16"); }
inline QImage hist_16x16() { return picture("hist_16x16"); }
inline QImage web_16x16() { return picture("web_16x16"); }
inline QImage favs_16x16() { return picture("favs_16x16"); }
inline QImage add_16x16() { return picture("add_16x16"); }
inline QImage home_16x16() { return picture("home_16x16"); }
inline QImage timer_16x16() { return picture("timer_16x16"); }
inline QImage remov_16x16() { return picture("remov_16x16"); }
inline QImage edit_16x16() { return picture("edit_16x16"); }
inline QImage add_24x24() { return picture("add_24x24"); }
inline QImage remov_24x24() { return picture("remov_24x24"); }
inline QImage logo() { return picture("logo"); }
inline QImage pause_32x32() { return picture("pause_32x32"); }
inline QImage play_32x32() { return picture("play_32x32"); }
inline QImage skipf_24x24() { return picture("skipf_24x24"); }
inline QImage skipb_24x24() { return picture("skipb_24x24"); }
inline QImage audio_16x16() { return picture("audio_16x16"); }
inline QImage playlist_16x16() { return picture("playlist_16x16"); }
inline QImage color_16x16() { return picture("color_16x16"); }
inline QImage equalizer_24x24() { return picture("equalizer_24x24"); }
inline QImage video_16x16() { return picture("video_16x16"); }
inline QImage appletouchicon() { return picture("apple-touch-icon"); }
inline QImage about_24x24() { return picture("about_24x24"); }
inline QImage colorwheel120x120() { return picture("color-wheel-120x120"); }
inline QImage colorsquare120x120() { return picture("color-square-120x120"); }
inline QImage lock_16x16() { return picture("lock_16x16"); }
inline QImage mixing_16x16() { return picture("mixing_16x16"); }
// clang-format on

}  // namespace lumivesta::pictures
