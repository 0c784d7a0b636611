#pragma once

#include <QObject>
#include <memory>

class QDBusUnixFileDescriptor;

namespace lumivesta {

/// Asks the login manager, where there is one, to keep the computer awake for as long as this object lives.
class ProcessActivity : public QObject {
public:
    enum class Kind {
        Background,  ///< the computer is not counted as idle
        Critical,    ///< nor may it be put to sleep
    };

    ProcessActivity(Kind kind, const QString& reason);
    ~ProcessActivity() override;

    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
    std::unique_ptr<QDBusUnixFileDescriptor> m_inhibitor;
};

}  // namespace lumivesta
