#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace lumivesta {

struct UnitReport {
    QString name;
    QString ip;
    bool isHueBridge = false;
    bool answered = false;
    std::chrono::duration<double> waited{};
    QString statusHtml;
};

/// Asks the registered units for their status, one after the other. There is only one `UDPResult`, so surveys take
/// turns; one that is deleted gives up its turn.
class UnitSurvey : public QObject {
public:
    using Done = std::function<void(const QList<UnitReport>& reports, double totalWatts)>;

    /// Lives as long as its owner. With no unit to wait for, it may be done before it returns.
    UnitSurvey(QObject* owner, Done done);
    ~UnitSurvey() override;

private:
    void begin();
    void askNext();
    void record(bool answered);
    void leaveQueue();

    Done m_done;
    QList<UnitReport> m_reports;  // the last is of the unit that is being asked
    std::chrono::microseconds m_askedAt{};
    QTimer m_deadline;
};

}  // namespace lumivesta
