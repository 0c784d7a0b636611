#pragma once

#include "alarm/alarm_state.h"
#include "core/xml.h"

// Views of the records in the alarm document. Nothing here saves it.
namespace lumivesta {

/// The states that have actions of their own.
inline constexpr ArmState ArmStates[] = {ArmState::Disarmed, ArmState::HomeArmed, ArmState::Armed};

struct Camera : Element {
    using Element::Element;

    QString id() const { return attribute("id"); }
    QString name() const { return attribute("name"); }
    QString ip() const { return attribute("ip"); }
    QString user() const { return attribute("un"); }
    QString password() const { return attribute("pw"); }
    QString videoUrl() const { return attribute("vidURL"); }
    QString imageUrl() const { return attribute("imgURL"); }

    /// The camera as the mails name it.
    QString nameAndAddress() const { return name() + " (" + ip() + ")"; }
    bool usesHttps() const { return imageUrl().startsWith("https", Qt::CaseInsensitive); }

    // The editor stores a bare scheme for a camera without images, so a short URL is none.
    static constexpr int ShortestUrl = 11;
    bool hasVideo() const { return videoUrl().size() >= ShortestUrl; }
    bool hasImage() const { return imageUrl().size() >= ShortestUrl; }

    /// The attribute that holds "1" when a camera counts in that state; the empty name while the alarm is off.
    static const char* activeAttribute(ArmState state);
    bool isActiveIn(ArmState state) const { return number(activeAttribute(state)) == 1; }
};

/// Which mails an alarm sends.
enum AlertMode { NoAlert = 0, NoticeAlert = 1, ImagesAlert = 2, FullAlert = 10 };

/// What an alarm does in one state.
struct StateActions : Element {
    using Element::Element;

    /// The id of a light setting or a scenario, or the empty text.
    QString setting() const { return attribute("setting"); }
    int recordingSeconds() const { return integer("recdur"); }
    int alert() const { return integer("alert"); }

    void setSetting(const QString& id) const { set("setting", id); }
    void setRecordingSeconds(int seconds) const { set("recdur", seconds); }
    void setAlert(int mode) const { set("alert", mode); }
};

enum class RecipientMode { Notices = 1, Images = 2 };

struct Recipient : Element {
    using Element::Element;

    QString address() const { return attribute("adr"); }
    bool receives(RecipientMode mode) const { return attribute("mode") == QString::number(int(mode)); }
};

/// The mail server; its children are the recipients.
struct MailSettings : Element {
    using Element::Element;

    QString server() const { return attribute("smtp"); }
    QString port() const { return attribute("port"); }
    QString sender() const { return attribute("from"); }
    bool logsIn() const { return attribute("auth") == "1"; }
    QString user() const { return attribute("un"); }
    QString password() const { return attribute("pw"); }
    bool isSecure() const { return attribute("ssl") == "1"; }

    void setServer(const QString& host) const { set("smtp", host); }
    void setPort(const QString& port) const { set("port", port); }
    void setSender(const QString& address) const { set("from", address); }
    void setLogsIn(bool on) const { set("auth", on ? 1 : 0); }
    void setUser(const QString& user) const { set("un", user); }
    void setPassword(const QString& password) const { set("pw", password); }
    void setSecure(bool on) const { set("ssl", on ? 1 : 0); }

    /// No mail is sent until this holds.
    bool isComplete() const { return !server().isEmpty() && !port().isEmpty() && !sender().isEmpty(); }

    std::vector<Recipient> recipients() const { return children<Recipient>(); }
    void addRecipient(const QString& address, RecipientMode mode) const;
};

std::vector<Camera> cameras();
Camera findCamera(const QString& id);
/// The first camera at that address: an IPv6 one however either is written, and on its link alone for a camera entered
/// with one. None for the empty address.
Camera cameraAt(const QString& ip);
/// A new camera without attributes, behind the others.
Camera appendCamera();

/// A view of nothing while the alarm is off.
StateActions stateActions(ArmState state);

/// The id of the light setting or scenario that is applied when the user switches to that state.
QString switchingSetting(ArmState state);
void setSwitchingSetting(ArmState state, const QString& id);

MailSettings mailSettings();

}  // namespace lumivesta
