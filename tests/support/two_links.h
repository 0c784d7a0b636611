#pragma once

#include "support/web_client.h"

#include <memory>

namespace lumivesta {

/// Two links of the computer's, cA0 and cB0, with a device at fe80::7 at the far end of each, as two networks of a
/// home may each have a device of the same link-local address. The far ends lie in a network of their own, so that
/// what they send goes over the links; the computer is fe80::1 on both.
class TwoLinks {
public:
    TwoLinks();
    ~TwoLinks();
    Q_DISABLE_COPY_MOVE(TwoLinks)

    /// A caller of the web interface from fe80::7 at the far end of that link ("cA0" or "cB0").
    std::unique_ptr<WebClient> callerOn(const QString& link) const;

private:
    int m_farEnds = -1;
};

}  // namespace lumivesta
