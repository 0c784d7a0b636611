#pragma once

#include "platform/read_ahead.h"
#include "platform/stream_socket.h"
#include "web/exchange.h"

#include <QTimer>
#include <chrono>
#include <memory>

namespace lumivesta {

/// Whom the listener counts a connection from the address for when it shares its places out: its caller (see
/// callerGroup), but a listed camera's address alone, apart from its /64, so that a camera's calls count against
/// the camera's own share and take nothing from the household's phones on that network.
QString callerForPlaces(const QString& address);

/// One connection of the web interface: it collects a request, has it answered and sends the answer. Only a part of
/// a file is followed by another request, which has as long to arrive as the first. It writes one line to the access
/// log, and deletes itself when it is done.
class HTTPClientSock1 : public QObject {
public:
    HTTPClientSock1(int descriptor, QObject* parent);
    ~HTTPClientSock1() override;

    QString peerAddress() const { return m_socket.peerAddress(); }
    /// Whom the listener counts this connection for when it shares its places out (see callerForPlaces).
    const QString& caller() const { return m_caller; }

    /// While it waits for a place it gathers its request and watches for its peer's end, which it meets by closing, so
    /// that a caller who gave up holds no place in the queue; but it answers nothing, and its time does not run.
    /// A browser that gives up closes so, having sent its request whole: a waiting peer that has only finished sending
    /// counts as gone too.
    void wait();
    /// Serves the request, at once if it has come whole while the connection waited.
    void begin();
    /// Reads what has come of its request, should the main loop not have let it yet, and has a whole one served from
    /// the main loop. A request that has come counts as asked for (see Hold), so that a call that lay unread does not
    /// give way to the connections that came after it.
    void catchUp();
    /// Once closed, it is no more than a descriptor that is about to be freed.
    bool hasEnded() const { return m_phase == Phase::Closed; }
    /// Its answer has gone out whole, and only the peer's close is awaited; or it has ended.
    bool hasAnswered() const { return m_phase == Phase::Draining || m_phase == Phase::Closed; }
    /// Plays a song or a movie: sends a part that its peer takes, or expects the next part.
    bool plays() const;

    /// What closing it would cost its caller, the least first.
    enum class Hold {
        /// Nothing that was asked for: its request has not come whole yet (a head that trickles in included), it
        /// waits for the next request after a part of a file, or its answer has gone out whole and only the peer's
        /// close is awaited.
        Idle,
        /// An answer that the peer has stopped taking.
        Stalled,
        /// A request that has come whole; a page being made, which was asked for and may already have acted; an
        /// answer that the peer takes; or a player between two parts of a song or movie, whose next request is due.
        Busy,
    };
    Hold hold() const;

private:
    enum class Phase {
        Queued,  ///< for a place
        Receiving,
        Waiting,  ///< for the page
        Sending,
        Draining,  ///< closing with input unread would reset the connection before the peer has read the answer
        Closed,
    };

    void enter(Phase phase);
    void checkDeadline();

    void DataAvailable();
    /// Whether the request has come whole, to a connection that may serve it.
    bool receive(const QByteArray& bytes);
    void serveFromTheLoop();
    void endOfInput();
    void serve();

    void startSending();
    void startReadingAhead();
    void sendMore();
    std::optional<qint64> writeNextPiece();
    bool fileIsAtFault();
    void SendComplete();

    void fail();
    void close();

    StreamSocket m_socket;
    const QString m_caller;
    Phase m_phase = Phase::Queued;
    std::chrono::microseconds m_phaseStart{};
    std::chrono::microseconds m_lastTaken{};  // when the peer last took a byte of an answer, or the answer began
    bool m_betweenParts = false;              // of a song or movie, since the last part went out
    QTimer m_watchdog;
    QTimer m_nextPiece;  // while a request that came in part gathers its next piece

    RequestReader m_reader;
    std::unique_ptr<Exchange> m_exchange;  // the latest, which the log will show

    QByteArray m_output;
    std::optional<ReadOnlyFile> spitStream;
    ByteRange m_unsent;                    // of that file
    std::optional<ReadAhead> m_readAhead;  // for more than a chunk
    qint64 bytesDelivered = 0;
    qint64 m_bytesArrived = 0;  // at the peer, when the watchdog last looked
};

}  // namespace lumivesta
