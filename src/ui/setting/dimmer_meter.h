#pragma once

#include <optional>

class QPainter;

// The eleven bars on a light setting's card that show and set the master dimmer.
namespace lumivesta::meter {

inline constexpr int Width = 250;

/// The meter lies below this line of the card, and the name above it.
inline constexpr int Top = 28;

/// The dimmer for a pointer `x` pixels from the meter's left edge. A drag starts its scale a little further in, so
/// that it reaches 0 before the pointer leaves the bars.
double dimmerAtPress(int x);
double dimmerAtDrag(int x);

/// Without a dimmer the meter is grey and unlit.
void paint(QPainter& painter, std::optional<double> dimmer);

}  // namespace lumivesta::meter
