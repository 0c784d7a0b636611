#pragma once

#include <QString>

namespace lumivesta {

/// A setting that is applied by hand starts the hold-off that a scheduled one respects.
enum class Apply { ByHand, Scheduled };

/// Runs what a schedule or an alarm state names: the light setting if the id begins with "L", or else the scenario.
/// An id that names nothing, the empty one too, does nothing.
void runTarget(const QString& id, Apply how = Apply::ByHand);

}  // namespace lumivesta
