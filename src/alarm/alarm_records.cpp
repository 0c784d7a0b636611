#include "alarm/alarm_records.h"

#include "alarm/alarm_document.h"
#include "platform/links.h"

#include <QHostAddress>
#include <array>

namespace lumivesta {

namespace {

/// What the document calls the things that belong to one state.
struct StateNames {
    const char* actions = "";
    const char* cameraIsActive = "";
    const char* switchingSetting = "";
};

StateNames namesOf(ArmState state)
{
    constexpr std::array<StateNames, 3> Names{
        {{"disarmed", "DA", "DAsetting"}, {"homearmed", "HA", "HAsetting"}, {"armed", "A", "Asetting"}}};
    return state == ArmState::Off ? StateNames{} : Names.at(size_t(state));
}

Element cams()
{
    return AlarmXML->root().container("cams");
}

/// Whether a camera entered at that IPv6 address is the caller. An address has many spellings (with leading zeros, or
/// with the zeros written out), and the one entered for a camera need not be the one that the system gives for its
/// calls. A link-local address is a device's on one link only: one entered with its link ("fe80::7%eth0", or the
/// interface's number) is that link's device alone, while one entered without may be matched on any link.
bool isAt(const QString& entered, const QHostAddress& caller)
{
    if (QHostAddress(entered) != caller)
        return false;
    const QString text = entered.trimmed();
    const qsizetype mark = text.indexOf('%');
    if (mark < 0 || !caller.isLinkLocal())
        return true;
    const std::optional<unsigned> link = linkIndex(text.sliced(mark + 1));
    return link && link == linkIndex(caller.scopeId());
}

}  // namespace

const char* Camera::activeAttribute(ArmState state)
{
    return namesOf(state).cameraIsActive;
}

void MailSettings::addRecipient(const QString& address, RecipientMode mode) const
{
    const Element recipient = append("email");
    recipient.set("adr", address);
    recipient.set("mode", int(mode));
}

std::vector<Camera> cameras()
{
    return cams().children<Camera>();
}

Camera findCamera(const QString& id)
{
    return cams().childWith<Camera>("id", id);
}

Camera cameraAt(const QString& ip)
{
    if (ip.isEmpty())
        return Camera();
    const QHostAddress address(ip);
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return cams().childWith<Camera>("ip", ip);
    for (const Camera& camera : cameras()) {
        if (isAt(camera.ip(), address))
            return camera;
    }
    return Camera();
}

Camera appendCamera()
{
    return Camera(cams().append("cam").node());
}

StateActions stateActions(ArmState state)
{
    const Element actions = AlarmXML->root().container("actions");
    while (actions.count() <= int(state))
        actions.append(namesOf(ArmState(actions.count())).actions);
    return actions.child<StateActions>(int(state));
}

QString switchingSetting(ArmState state)
{
    return AlarmXML->root().attribute(namesOf(state).switchingSetting);
}

void setSwitchingSetting(ArmState state, const QString& id)
{
    if (state != ArmState::Off)
        AlarmXML->root().set(namesOf(state).switchingSetting, id);
}

MailSettings mailSettings()
{
    return MailSettings(AlarmXML->root().container("emails").node());
}

}  // namespace lumivesta
