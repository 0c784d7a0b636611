#include "web/unit_survey.h"

#include "core/lights_document.h"
#include "platform/clock.h"
#include "units/unit_requests.h"
#include "units/unit_socket.h"

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr auto LongestWait = 2500ms;

/// The first has its turn.
QList<UnitSurvey*> queue;

}  // namespace

UnitSurvey::UnitSurvey(QObject* owner, Done done) : QObject(owner), m_done(std::move(done))
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { record(false); });
    connect(MyUDPSock1, &UDPSock1::webStatusReady, this, [this] {
        if (m_deadline.isActive())
            record(true);
    });
    queue << this;
    if (queue.first() == this)
        begin();
}

UnitSurvey::~UnitSurvey()
{
    leaveQueue();
}

void UnitSurvey::begin()
{
    TotalWattage = 0;
    askNext();
}

void UnitSurvey::askNext()
{
    while (const auto unit = unitRegistry().child<Unit>(static_cast<int>(m_reports.size()))) {
        m_reports << UnitReport{unit.name(), unit.ip(), unit.isHueBridge()};
        if (unit.isHueBridge())
            continue;
        UDPtempResult.clear();
        UDPResult = unit.ip();
        GetLumivestaUnitStatus(unit);
        m_askedAt = Clock::monotonic();
        return m_deadline.start(LongestWait);
    }
    leaveQueue();
    m_done(m_reports, TotalWattage);
}

void UnitSurvey::record(bool answered)
{
    m_deadline.stop();
    UnitReport& report = m_reports.last();
    report.answered = answered;
    report.waited = Clock::monotonic() - m_askedAt;
    if (answered)
        report.statusHtml = UDPResult;
    askNext();
}

void UnitSurvey::leaveQueue()
{
    const bool hadTurn = queue.startsWith(this);
    queue.removeOne(this);
    if (!hadTurn)
        return;
    UDPResult.clear();
    UDPtempResult.clear();
    // Later, or the next survey would take the reply that ended this one for its own.
    if (!queue.isEmpty())
        QTimer::singleShot(0, queue.first(), &UnitSurvey::begin);
}

}  // namespace lumivesta
