#include "alarm/alarm_actions.h"
#include "alarm/alarm_email.h"
#include "alarm/alarm_mail.h"
#include "alarm/camera_requests.h"
#include "core/prefs.h"
#include "core/texts.h"
#include "core/ui_texts.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"

#include <QFile>

namespace lumivesta {

namespace {

constexpr std::chrono::seconds SnapshotDeadline{4};

QString marked(const QString& caption)
{
    return "• " + caption + " •";
}

QByteArray heading(const QString& text)
{
    return markup(R"(<div class="footer"><p>)", text, "</p></div>");
}

void appendStateRows(MemBlockString& page)
{
    for (const ArmState state : ArmStates) {
        const QString name = alarmStateText(state);
        const QByteArray content = state == AlarmState
                                       ? markup("<h2>", marked(name), "</h2>")
                                       : markup(R"(<a href="alarm?arm=)", int(state), R"("><h2>)", name, "</h2></a>");
        page.appendString(rowOpening(int(state)), '\n', content, "\n</div>\n");
    }
}

QString snapshotName(Camera camera)
{
    return "cam" + QString::number(camera.index()) + ".jpg";
}

void appendCameraRows(MemBlockString& page, const QDateTime& now)
{
    for (int row = 1; const Camera camera : cameras()) {
        if (!camera.hasImage())
            continue;
        // The time makes it an address that the browser has not cached.
        const QString address = snapshotName(camera) + '?' + getDateStr(now);
        page.appendString(rowOpening(row++), "\n<h2><a href=\"", address, R"(">)", camera.name(), "</a></h2>\n");
        page.appendString(R"(<img width="100%" src=")", address, "\">\n</div>\n");
    }
}

QList<CameraCall> snapshotCalls()
{
    QList<CameraCall> calls;
    for (const Camera camera : cameras()) {
        const QString file = prefs::dataPath("www/" + snapshotName(camera));
        // An old picture must not pass for a live one.
        if (!camera.hasImage()) {
            QFile::remove(file);
            continue;
        }
        const auto keep = [file, shown = cameraInLog(camera, camera.imageUrl())](const FetchResult& snapshot) {
            if (!isPicture(snapshot, shown) || !writeFileAtomically(file, snapshot.body))
                QFile::remove(file);
        };
        calls.append({snapshotRequest(camera, SnapshotDeadline), keep});
    }
    return calls;
}

void reportViewing(const QString& viewer, const QDateTime& now)
{
    const QString body = "Your Lumivesta Alarm camera images were viewed on " + mailStamp(now) + " by " + viewer;
    // Not hung on the exchange: a viewer who hangs up is reported all the same.
    if (const auto mail = alarmMail("Lumivesta Notification", body, {prefs::getprefsvalue("camaxsemail")}))
        sendMail(*mail, NoticeDeadline, MyAlarmEmailThread);
}

void answerWithSnapshots(Exchange& exchange, MemBlockString page)
{
    const QDateTime now = Clock::now();
    if (MonitorCamAxs)
        reportViewing(exchange.RemoteIP, now);
    appendCameraRows(page, now);
    callInTurn(snapshotCalls(), &exchange, [&exchange, page] { answerPage(exchange, page); });
}

}  // namespace

void P_alarm(Exchange& exchange)
{
    if (prefs::number("ipalarm") < 1)
        return exchange.answerWithLength(HttpStatus::NotFound, NotFoundBody);
    if (!admitToAlarm(exchange))
        return;

    for (const ArmState state : ArmStates) {
        if (exchange.getRequestParameter("arm") == QString::number(int(state)))
            switchAlarmState(state);
    }
    const bool panic = leadingNumber(exchange.getRequestParameter("panic")) == 1;
    if (panic) {
        AlarmTriggerer = t_PanicButton();
        ExecuteAlarm();
    }
    const bool showsCameras = exchange.getRequestParameter("showcams") == "1";

    MemBlockString page = beginPage();
    page.appendString(HomeMenu);
    appendStateRows(page);
    page.appendString(heading(t_Emergency()),
                      linkRow(1, "alarm?arm=2&panic=1", panic ? marked(t_PanicButton()) : t_PanicButton()));
    page.appendString(heading("IP-Camera images"),
                      linkRow(0, "alarm?showcams=1", showsCameras ? t_RefreshCamImages() : t_ShowCamImg()), '\n');
    if (showsCameras)
        answerWithSnapshots(exchange, std::move(page));
    else
        answerPage(exchange, std::move(page));
}

}  // namespace lumivesta
