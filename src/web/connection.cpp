#include "web/connection.h"

#include "alarm/alarm_records.h"
#include "platform/clock.h"
#include "web/access_log.h"
#include "web/caller_group.h"
#include "web/dispatch.h"

namespace lumivesta {

namespace {

using namespace std::chrono_literals;

constexpr auto RequestTime = 10s;
constexpr auto StallTime = 5min;
constexpr auto DrainTime = 2s;
/// A peer that has taken nothing of an answer for as long has stopped reading it.
constexpr auto StalledTime = 3s;
/// A player asks for the next part of a song or movie within this of taking the last one.
constexpr auto NextPartTime = 5s;
/// A browser sends a head whole, and a camera in a piece or two. A request that comes in parts is read this far
/// apart, so that its bytes gather meanwhile: a caller who sends a byte at a time then costs one read a pause, not
/// one a byte.
constexpr auto PieceGap = 20ms;

/// The most of a file that goes out in one turn of the main loop.
constexpr qint64 ChunkSize = 1'310'720;

/// A request that is to be answered, if only with a refusal.
bool isWhole(HttpRequest::State state)
{
    return state == HttpRequest::State::Complete || state == HttpRequest::State::BodyTooLong;
}

}  // namespace

QString callerForPlaces(const QString& address)
{
    return cameraAt(address) ? address : callerGroup(address);
}

HTTPClientSock1::HTTPClientSock1(int descriptor, QObject* parent)
    : QObject(parent), m_socket(descriptor), m_caller(callerForPlaces(m_socket.peerAddress())),
      m_exchange(std::make_unique<Exchange>(HttpRequest(), m_socket.peerAddress()))
{
    connect(&m_socket, &StreamSocket::readable, this, &HTTPClientSock1::DataAvailable);
    connect(&m_socket, &StreamSocket::writable, this, &HTTPClientSock1::sendMore);
    connect(&m_watchdog, &QTimer::timeout, this, &HTTPClientSock1::checkDeadline);
    m_nextPiece.setSingleShot(true);
    m_nextPiece.setInterval(PieceGap);
    connect(&m_nextPiece, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::Receiving || m_phase == Phase::Queued)
            m_socket.setInterest(StreamSocket::Interest::Reading);
    });
}

HTTPClientSock1::~HTTPClientSock1()
{
    LogRequest(*m_exchange, bytesDelivered);
}

void HTTPClientSock1::wait()
{
    enter(Phase::Queued);
}

void HTTPClientSock1::begin()
{
    m_watchdog.start(500ms);
    enter(Phase::Receiving);
    if (isWhole(m_reader.request().state))
        serveFromTheLoop();
}

void HTTPClientSock1::catchUp()
{
    if (m_phase != Phase::Receiving || isWhole(m_reader.request().state))
        return;
    // The peer's end, and any error, the next read meets again.
    if (const std::optional<QByteArray> bytes = m_socket.read(); bytes && !bytes->isEmpty() && receive(*bytes))
        serveFromTheLoop();
}

/// Not from inside the end of the connection whose place it takes, nor while the listener weighs the next. Should its
/// peer's next bytes have it served first, its answer is still going out when this runs: the bytes of a file follow
/// the head only once the socket can take them.
void HTTPClientSock1::serveFromTheLoop()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_phase == Phase::Receiving)
                serve();
        },
        Qt::QueuedConnection);
}

void HTTPClientSock1::enter(Phase phase)
{
    using enum StreamSocket::Interest;
    m_phase = phase;
    m_phaseStart = Clock::monotonic();
    m_socket.setInterest(phase == Phase::Closed ? None : phase == Phase::Sending ? Writing : Reading);
}

HTTPClientSock1::Hold HTTPClientSock1::hold() const
{
    const auto sinceTaken = Clock::monotonic() - m_lastTaken;
    switch (m_phase) {
    case Phase::Waiting:
        return Hold::Busy;
    case Phase::Sending:
        return sinceTaken >= StalledTime ? Hold::Stalled : Hold::Busy;
    case Phase::Receiving:
        if (isWhole(m_reader.request().state))
            return Hold::Busy;
        return m_betweenParts && sinceTaken < NextPartTime ? Hold::Busy : Hold::Idle;
    default:
        return Hold::Idle;
    }
}

bool HTTPClientSock1::plays() const
{
    return (m_phase == Phase::Sending || m_betweenParts) && m_exchange->response.isMedia && hold() == Hold::Busy;
}

void HTTPClientSock1::checkDeadline()
{
    const auto now = Clock::monotonic();
    if (m_phase == Phase::Sending || m_betweenParts) {
        const qint64 arrived = bytesDelivered - m_socket.bytesInTransit();
        if (std::exchange(m_bytesArrived, arrived) != arrived)
            m_lastTaken = now;
    }
    const auto elapsed = now - (m_phase == Phase::Sending ? m_lastTaken : m_phaseStart);
    if (m_phase == Phase::Receiving && elapsed >= RequestTime)
        endOfInput();
    else if (m_phase != Phase::Waiting && elapsed >= (m_phase == Phase::Draining ? DrainTime : StallTime))
        close();
}

void HTTPClientSock1::DataAvailable()
{
    const std::optional<QByteArray> bytes = m_socket.read();
    if (!bytes)
        return m_phase == Phase::Queued ? close() : endOfInput();
    if ((m_phase == Phase::Receiving || m_phase == Phase::Queued) && receive(*bytes))
        serve();
}

bool HTTPClientSock1::receive(const QByteArray& bytes)
{
    const HttpRequest::State state = m_reader.add(bytes);
    if (state == HttpRequest::State::HeadTooLong) {
        close();
        return false;
    }
    if (isWhole(state) && m_phase == Phase::Receiving)
        return true;
    m_socket.setInterest(StreamSocket::Interest::None);
    m_nextPiece.start();
    return false;
}

void HTTPClientSock1::endOfInput()
{
    if (m_reader.request().state == HttpRequest::State::BodyIncomplete)
        serve();
    else
        close();
}

void HTTPClientSock1::serve()
{
    m_exchange = std::make_unique<Exchange>(m_reader.take(), m_socket.peerAddress());
    m_betweenParts = false;
    connect(m_exchange.get(), &Exchange::answered, this, &HTTPClientSock1::startSending);
    enter(Phase::Waiting);
    if (!dispatch(*m_exchange))
        fail();
}

void HTTPClientSock1::startSending()
{
    if (m_phase != Phase::Waiting)
        return;
    HttpResponse& response = m_exchange->response;
    m_unsent = response.fileRange;
    spitStream = std::exchange(response.theFile, std::nullopt);
    m_output = response.echoResponseHeaders() + std::exchange(response.body, {});
    if (m_unsent.size() > ChunkSize)
        startReadingAhead();
    enter(Phase::Sending);
    m_lastTaken = m_phaseStart;
    sendMore();
}

/// Lights that follow the music would stutter whenever a movie had to wait for the disk.
void HTTPClientSock1::startReadingAhead()
{
    connect(&m_readAhead.emplace(*spitStream, m_unsent.first), &ReadAhead::advanced, this, [this] {
        if (m_phase == Phase::Sending)
            m_socket.setInterest(StreamSocket::Interest::Writing);
    });
}

void HTTPClientSock1::sendMore()
{
    const std::optional<qint64> written = writeNextPiece();
    if (!written)
        return fileIsAtFault() ? fail() : close();
    bytesDelivered += *written;
    if (m_output.isEmpty() && m_unsent.size() == 0)
        SendComplete();
}

std::optional<qint64> HTTPClientSock1::writeNextPiece()
{
    if (!m_output.isEmpty()) {
        const std::optional<qint64> written = m_socket.write(m_output);
        m_output = m_output.sliced(written.value_or(0));
        return written;
    }
    const qint64 ready = m_readAhead ? m_readAhead->readyFrom(m_unsent.first) : ChunkSize;
    if (ready == 0) {
        m_socket.setInterest(StreamSocket::Interest::None);
        return 0;
    }
    const std::optional<qint64> written =
        m_socket.write(*spitStream, m_unsent.first, std::min({m_unsent.size(), ChunkSize, ready}));
    m_unsent.first += written.value_or(0);
    return written;
}

/// A failed write does not say whether the file or the peer has let it down.
bool HTTPClientSock1::fileIsAtFault()
{
    return m_unsent.size() > 0 && !spitStream->hasByteAt(m_unsent.first);
}

void HTTPClientSock1::SendComplete()
{
    m_readAhead.reset();
    spitStream.reset();
    if (m_exchange->response.Statuscode == HttpStatus::PartialContent &&
        m_exchange->request.getRequestHeader("Connection").toLower() == "keep-alive") {
        m_betweenParts = m_exchange->response.isMedia;
        return enter(Phase::Receiving);
    }
    m_socket.finishWriting();
    enter(Phase::Draining);
}

void HTTPClientSock1::fail()
{
    m_exchange->response.Statuscode = HttpStatus::ServerError;
    close();
}

void HTTPClientSock1::close()
{
    enter(Phase::Closed);
    deleteLater();
}

}  // namespace lumivesta
