#pragma once

#include <QObject>

struct _GstElement;
struct _GstMessage;

namespace lumivesta {

/// Plays the sound of one file at a time. Without a sound card the file still runs in time.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    MediaPlayer() = default;
    ~MediaPlayer() override;

    bool hasMovie() const { return m_pipeline != nullptr; }
    bool isPlaying() const { return m_playing; }

    /// Stops, and holds the file instead, ready to play. A file that turns out to be broken is let go again.
    void load(const QString& path);
    /// Stops and holds no file.
    void clear();

    void play();
    /// A pause: play() goes on from here.
    void stop();

signals:
    void started();
    void stopped(bool atEnd);
    /// The player has taken or let go of a file.
    void movieChanged();

private:
    void halt(bool atEnd);
    void release();
    void handle(_GstMessage* message);

    _GstElement* m_pipeline = nullptr;
    QObject* m_busWatch = nullptr;
    bool m_playing = false;
    bool m_atEnd = false;
};

}  // namespace lumivesta
