#pragma once

#include "platform/sound_voice.h"

#include <QObject>
#include <QString>
#include <vector>

// A fixed number of voices on one bus taken in turn, so a new sound rarely cuts off one that
// just began.
class sound_voice_pool : public QObject {
    Q_OBJECT
public:
    sound_voice_pool(int voices, const QString& bus_name, double volume_db, QObject* parent = nullptr);

    // Plays on the next voice in rotation.
    void play(const synth_sound& sound, double volume_db);
    void stop_all();

    int size() const { return int(_voices.size()); }
    const sound_voice& voice(int index) const { return *_voices.at(std::size_t(index)); }
    int next_index() const { return _next; }
    int plays() const;

private:
    std::vector<sound_voice*> _voices;
    int _next = 0;
};
