#pragma once

#include "core/product.h"

#include <QUrl>
#include <functional>

class QObject;

namespace lumivesta {

inline namespace LumivestaLightModule {
/// The folder of "version.txt", which names the newest version, and "location.txt", which says where to get it.
/// Empty when the build names none: then there is nothing to check.
inline QUrl UpdateFeed{product::UpdateUrl};
}  // namespace LumivestaLightModule

struct UpdateCheck {
    enum class Outcome {
        Failed,  ///< no answer, or none that makes sense
        UpToDate,
        Available,
    };

    Outcome outcome = Outcome::Failed;
    QString UpdateVersion;  ///< digits and dots only
    QUrl UpdateLocation;    ///< http or https
};

/// Asks the feed for a newer version. Calls `done` once, later; never if `owner` dies first.
void CheckForUpdates(QObject* owner, std::function<void(const UpdateCheck&)> done);

}  // namespace lumivesta
