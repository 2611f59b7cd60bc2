#pragma once

#include "platform/synth_sound.h"

#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QString>

class GameAudioBus;
class QAudioSink;

// One voice that plays generated sounds on a named audio bus (the master bus when the layout
// has no such bus), at its own level in decibels times the bus level, following bus changes.
// A new sound cuts off the one still playing. The output is opened on the first sound; without
// an audio device the voice stays silent and still counts what it was asked to play.
class sound_voice : public QObject {
    Q_OBJECT
public:
    sound_voice(const QString& bus_name, double volume_db, QObject* parent = nullptr);
    ~sound_voice() override;

    void play(const synth_sound& sound, double volume_db);
    void stop();

    double volume_db() const { return _volume_db; }
    // Sounds asked for so far, and the last of them (sample count 0 before the first).
    int plays() const { return _plays; }
    int last_sample_count() const { return _last_samples; }
    // True when an audio device takes the sound.
    bool audible() const { return _sink != nullptr; }

private:
    void _open_output();
    void _apply_volume();

    QString _bus_name;
    QPointer<GameAudioBus> _bus;
    double _volume_db;
    QAudioSink* _sink = nullptr;
    QBuffer _buffer;
    bool _output_tried = false;
    int _plays = 0;
    int _last_samples = 0;
};
