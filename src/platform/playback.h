#pragma once

#include "platform/band_levels.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <deque>

struct _GstElement;
struct _GstMessage;
class QSocketNotifier;

namespace lumivesta {

/// The GStreamer pipeline of one file. Each of its calls can wait for the disk or the sound server, so it lives on a
/// worker.
class Playback : public QObject {
    Q_OBJECT

public:
    Playback();
    ~Playback() override;

    void open(const QString& path);
    /// Goes on after a pause, and starts again after the end.
    void play();
    void pause();
    void setMetering(bool on);

signals:
    void ended();
    void failed();
    /// A hundred times a second while metering, at the moment at which that sound is heard.
    void heard(lumivesta::BandLevels levels);

private:
    struct Reading {
        std::chrono::nanoseconds runningTime;
        BandLevels levels;
    };

    void watchBus();
    void handle(_GstMessage* message);
    void announceDueReadings();

    _GstElement* m_pipeline = nullptr;
    _GstElement* m_spectrum = nullptr;  // belongs to the pipeline
    QSocketNotifier* m_busWatch = nullptr;
    std::deque<Reading> m_readings;  // they are made ahead of the sound, by as much as the output buffers
    QTimer m_nextReading{this};
    bool m_atEnd = false;
};

}  // namespace lumivesta
