#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace lumivesta {

/// The most bytes that a request's head may have, and its body too.
inline constexpr qsizetype LongestRequestPart = 64 * 1024;

struct HttpRequest {
    enum class State {
        HeadIncomplete,
        HeadTooLong,
        BodyIncomplete,
        BodyTooLong,  ///< longer than allowed, or than announced
        Complete,
    };

    State state = State::HeadIncomplete;

    QByteArray RequestMethod = "-";
    QByteArray RequestURL = "-";
    /// The path without its first slash, not decoded. A query of fewer than three characters stays in it.
    QByteArray RequestPage = "-";

    // Ordered maps, since a caller chooses the names and could make a hash table slow.
    QMap<QByteArray, QString> RequestParameters;
    QMap<QByteArray, QByteArray> RequestHeaders;  ///< by their names in lower case
    QMap<QByteArray, QByteArray> Cookies;

    // Each is empty for a name that was not sent.
    QString getRequestParameter(const char* name) const { return RequestParameters.value(name); }
    QByteArray getRequestHeader(const char* name) const { return RequestHeaders.value(QByteArray(name).toLower()); }
    QByteArray getCookie(const char* name) const { return Cookies.value(name); }

    /// A parameter that points into a list, as a whole number; -1 when it is empty.
    int position(const char* name) const;
};

/// Whether the browser says that a page of another origin leads to this request: another site, or another port of
/// this computer. Over plain HTTP on a LAN a browser may send none of the headers that say so. A page of the remote
/// that a front serves over TLS is the remote's own.
bool comesFromAnotherOrigin(const HttpRequest& request);

/// Reads a request from the bytes that have arrived so far, whatever they are.
HttpRequest LoadRequestHeaders(QByteArrayView bytes);

/// Gathers a request from the pieces in which it arrives. It looks for the end of the head only in what is new, and
/// reads the head once it is whole, so that a caller who sends a byte at a time costs hardly more than one who sends
/// the head at once.
class RequestReader {
public:
    /// How the request stands with this piece. After a state other than the two incomplete ones, pieces are ignored.
    HttpRequest::State add(QByteArrayView piece);

    /// As far as it has arrived.
    const HttpRequest& request() const { return m_request; }
    /// Hands the request over, and forgets whatever arrived after it.
    HttpRequest take();

    /// How many bytes were searched or parsed since the reader was made: the work that the pieces have cost.
    qsizetype bytesExamined() const { return m_examined; }

private:
    void findHead();
    /// Once the body that the head announced has arrived, and perhaps more.
    void judgeBody();

    QByteArray m_input;
    qsizetype m_searched = 0;   // bytes in which no end of the head was found
    qsizetype m_headSize = 0;   // once it is whole
    qsizetype m_announced = 0;  // by the head, for the body
    HttpRequest m_request;
    qsizetype m_examined = 0;
};

}  // namespace lumivesta
