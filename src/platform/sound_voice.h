#pragma once

#include "platform/audio_output.h"
#include "platform/synth_sound.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class GameAudioBus;

// One voice that plays generated sounds on a named audio bus (the master bus when the layout
// has no such bus), at its own level in decibels times the bus level, following bus changes.
// A new sound cuts off the one still playing. The output is opened on the first sound; without
// an audio device or the audio module the voice stays silent and still counts what it was
// asked to play.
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
    bool audible() const { return _output != nullptr; }

private:
    void _open_output();
    void _apply_volume();

    QString _bus_name;
    QPointer<GameAudioBus> _bus;
    double _volume_db;
    std::unique_ptr<AudioOutput> _output;
    bool _output_tried = false;
    int _plays = 0;
    int _last_samples = 0;
};
