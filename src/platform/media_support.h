#pragma once

namespace lumivesta {

/// Whether GStreamer's plug-ins for playing and metering are installed.
/// It only looks for their files: asking GStreamer would load it, for good, into a program that may never play.
bool canPlayAndMeter();

}  // namespace lumivesta
