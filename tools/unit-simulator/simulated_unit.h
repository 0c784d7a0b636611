#pragma once

#include <QList>
#include <QMap>
#include <QUdpSocket>

namespace lumivesta {

/// An LED unit on real sockets. It takes only the key from the program's code, so that it can show that code's faults.
class SimulatedUnit : public QObject {
    Q_OBJECT

public:
    using Bytes = QList<int>;
    static constexpr int Port = 1001;

    /// Unit 0 is at 10.99.0.11 with the MAC "02:4C:56:00:00:00", and so on up.
    /// @throws std::runtime_error when that address is not this computer's, as outside scripts/private-lan.
    SimulatedUnit(int number, QString model);

    const QString mac;
    const QString type;
    QString ip;

    int channels;
    int temperature = 41;
    int voltage = 240;
    int efficiency = 250;
    int heatThreshold = 75;
    int pwmStep = 2;
    bool silent = false;  ///< listens, but never answers

    Bytes levels = Bytes(12);
    Bytes defaults = Bytes(12);
    QMap<int, Bytes> presets;  ///< by button, 1..6

    /// Every request that carried the right key, oldest first.
    QList<Bytes> frames;
    QList<Bytes> framesOf(int operation) const;

signals:
    /// What it was told, in words.
    void told(const QString& text);

private:
    void listen();
    void answer(const QByteArray& data, const QNetworkDatagram& request);
    void receiveText(const QNetworkDatagram& request);
    void receiveFrame(const QNetworkDatagram& request);
    QByteArray infoReply() const;

    QUdpSocket m_socket;
    QUdpSocket m_broadcasts;
};

}  // namespace lumivesta
