#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <optional>

namespace lumivesta {

class ReadOnlyFile;

/// The address of a connected socket's peer, dotted for an IPv4 one and with its link for a link-local IPv6 one
/// ("fe80::7%eth0"); empty when it is gone.
QString peerAddressOf(int descriptor);

/// An accepted TCP connection that never waits and buffers nothing. Unlike a QTcpSocket it passes a file on without
/// copying it, and can still answer a peer that has finished sending.
class StreamSocket : public QObject {
    Q_OBJECT

public:
    enum class Interest { None, Reading, Writing };

    /// Takes the descriptor over.
    explicit StreamSocket(int descriptor);
    ~StreamSocket() override;

    /// As it was at the start (see peerAddressOf).
    const QString& peerAddress() const { return m_peerAddress; }

    /// Chooses which of the two signals is given.
    void setInterest(Interest interest);

    /// Some of what has arrived, perhaps no byte; nothing once the peer has finished.
    std::optional<QByteArray> read();

    /// These say how many bytes were taken, perhaps none; nothing when the peer is gone or the file ends early.
    std::optional<qint64> write(QByteArrayView bytes);
    std::optional<qint64> write(const ReadOnlyFile& file, qint64 offset, qint64 count);

    /// The bytes that were taken but have not reached the peer yet.
    qint64 bytesInTransit() const;

    /// Tells the peer that nothing follows what was written.
    void finishWriting();

signals:
    void readable();
    void writable();

private:
    int m_descriptor;
    QString m_peerAddress;
    QSocketNotifier m_reading;
    QSocketNotifier m_writing;
};

}  // namespace lumivesta
