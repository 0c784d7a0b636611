#pragma once

#include "platform/datagram_socket.h"
#include "units/unit_status.h"

#include <QHash>
#include <QPointer>

namespace lumivesta {

/// Frames for several units, which leave together in the order in which they were added.
class FrameBatch {
public:
    explicit FrameBatch(std::size_t expected) { m_entries.reserve(expected); }

    /// To the `ip` and `port` of the unit; nothing for an address that cannot be sent to.
    void add(const UnitFrame& frame, Unit unit);

private:
    friend class UDPSock1;

    struct Entry {
        UnitFrame frame;
        std::uint32_t address;
        std::uint16_t port;
    };
    std::vector<Entry> m_entries;
};

/// The one socket of the unit protocol. It keeps the registry's addresses current and hands each status reply to
/// the first of these that is waiting: the web status page, the unit editor, the status list.
class UDPSock1 : public QObject {
    Q_OBJECT

public:
    UDPSock1();

    const UnitKey& key() const { return m_key; }

    /// Sends to the `ip` and `port` of the unit.
    void send(const UnitFrame& frame, Unit unit);
    void send(const UnitFrame& frame, std::string_view ip, int port);
    void send(const FrameBatch& batch);
    void broadcast(const QByteArray& text);

    void receive(const QByteArray& datagram, const QString& address, int port);

    /// Forgets the replies that have arrived in part.
    void dropFragments() { UDPbuffer.clear(); }

    /// For as long as `lifetime` lives, the editor of that unit takes its replies, and those of other units are
    /// dropped.
    void setEditor(QObject* lifetime, const QString& mac);

    /// For as long as `lifetime` lives, the status list takes replies. Fragments that have arrived so far are dropped.
    void setStatusList(QObject* lifetime);

signals:
    /// `UDPResult` now holds the unit's text.
    void webStatusReady();

    void editorInfoArrived(const QString& text, int pwmStep, int heatThreshold);
    void editorLevelsArrived(const QString& text);

    void listInfoArrived(lumivesta::Unit unit, const QString& text);
    void listLevelsArrived(lumivesta::Unit unit, lumivesta::UnitLoad load);

private:
    void receiveText(const QString& text, const QString& address);
    void receiveBinary(const QByteArray& data, const QString& address, int port);
    void dispatch(const FrameBytes& reply, Unit unit);
    void echoWebUnitStatus(const FrameBytes& reply, Unit unit);
    void echoUnitStatus(const FrameBytes& reply, Unit unit);
    void listUnitStatus(const FrameBytes& reply, Unit unit);

    DatagramSocket m_socket;
    std::vector<FrameBytes> m_batchBytes;  // kept, so that a batch does not allocate
    std::vector<Datagram> m_batchDatagrams;
    UnitKey m_key = UnitKey::fromPreferences();
    QHash<QString, QByteArray> UDPbuffer;  // by address, the bytes that do not yet make a reply
    QPointer<QObject> m_editor;
    QString m_editedMac;
    QPointer<QObject> m_statusList;
};

inline namespace LumivestaLightModule {
inline UDPSock1* MyUDPSock1 = nullptr;

/// The address of the unit that the web status page waits for, until that unit's text takes its place.
inline QString UDPResult;
/// The first half of that text, between the two replies.
inline QString UDPtempResult;
/// The load of the units that have answered the web status page so far.
inline double TotalWattage = 0;
}  // namespace LumivestaLightModule

}  // namespace lumivesta
