#include "platform/mail.h"

#include "platform/backend.h"
#include "platform/backends/entries.h"
#include "platform/clock.h"

#include <thread>

namespace lumivesta {

namespace {

/// A line break would let the address add commands or headers of its own.
bool isUnusable(const QString& address)
{
    return address.trimmed().isEmpty() || address.contains('\r') || address.contains('\n');
}

bool deliver(Mail mail, const QDateTime& date, const backends::MailLimit& limit)
{
    mail.to.removeIf(isUnusable);
    if (mail.to.isEmpty() || isUnusable(mail.from)) {
        qWarning("A mail was not sent: %s",
                 mail.to.isEmpty() ? "it has no usable recipient" : "its sender is unusable");
        return false;
    }
    auto* const deliverMail = backendEntry<backends::DeliverMail>(backends::Mailer, backends::DeliverMailEntry);
    if (!deliverMail)
        qWarning("A mail was not sent: libcurl could not be loaded");
    return deliverMail && deliverMail(mail, date, limit);
}

class Delivery : public QObject {
public:
    Delivery(const Mail& mail, std::chrono::milliseconds length, QObject* owner, std::function<void(bool)> done)
        : QObject(owner), m_done(std::move(done)), m_worker([this, mail, deadline = QDeadlineTimer(length), length,
                                                             date = Clock::now()](const std::stop_token& stop) {
              const bool taken = deliver(mail, date, {deadline, stop, length});
              QMetaObject::invokeMethod(this, [this, taken] { finish(taken); });
          })
    {
    }

private:
    void finish(bool taken)
    {
        deleteLater();
        if (const auto done = std::move(m_done))
            done(taken);
    }

    std::function<void(bool)> m_done;
    std::jthread m_worker;  // last, so that it has ended before the rest goes
};

}  // namespace

void sendMail(const Mail& mail, std::chrono::milliseconds deadline, QObject* owner, std::function<void(bool)> done)
{
    new Delivery(mail, deadline, owner, std::move(done));
}

}  // namespace lumivesta
