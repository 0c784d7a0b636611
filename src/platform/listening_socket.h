#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <optional>

namespace lumivesta {

/// A TCP port that listens on every address, IPv4 and IPv6, and hands each connection that it accepts to a
/// function. It accepts only a few connections in a turn of the main loop: a caller who reconnects as fast as his
/// connections are closed would otherwise keep the loop accepting, and everything else waiting, for as long as he
/// went on. Nor does it leave the last descriptors that the program may hold, which the rest of it needs, to its
/// connections: one that comes while no descriptor is to spare is handed over all the same, since only the function
/// can tell whether it may keep it (a camera's) in the place of another, and the queue would otherwise keep it
/// waiting behind every connection that came before.
class ListeningSocket : public QObject {
public:
    /// Takes each accepted descriptor over. One that is not `spare` the function closes at once, or another
    /// connection's in its place.
    explicit ListeningSocket(std::function<void(int descriptor, bool spare)> accepted);
    ~ListeningSocket() override;

    /// False when the port cannot be had, for example when another program listens on it. Port 0 takes a free one.
    bool listen(quint16 port);
    void close();

    /// Accepts again at once, should it be holding back for want of descriptors: one of its connections has ended.
    void resume();

    bool isListening() const { return m_descriptor >= 0; }
    /// The port listened on, or 0.
    quint16 port() const;

private:
    void acceptSome();

    std::function<void(int, bool)> m_accepted;
    int m_descriptor = -1;
    std::optional<QSocketNotifier> m_notifier;
    QTimer m_resume;  // once the program has descriptors to spare again
};

/// The descriptor under the lowest number that is free, when that is lower. A connection of the reserve that has
/// taken the place of another moves into the number that the other has freed: otherwise the next connection would
/// be accepted under that number as one to spare, and the connections would grow into the reserve one by one.
int movedDown(int descriptor);

}  // namespace lumivesta
