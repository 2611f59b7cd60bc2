/*
 * Plays sounds through one output that is opened on the first play and then kept. play records the
 * count and level before it needs the output, so both are kept without a device. Later bus changes
 * call _apply_volume, which also adjusts a sound already playing.
 */
#include "platform/sound_voice.h"

#include "platform/audio_devices.h"
#include "platform/game_audio_buses.h"

sound_voice::sound_voice(const QString& bus_name, double volume_db, QObject* parent)
    : QObject(parent), _bus_name(bus_name), _volume_db(volume_db)
{
}

sound_voice::~sound_voice()
{
    stop();
}

void sound_voice::play(const synth_sound& sound, double volume_db)
{
    ++_plays;
    _last_samples = sound.size();
    _volume_db = volume_db;
    _open_output();
    if (!_output) {
        return;
    }
    // Set before the samples start, or the sound would begin at the previous one's level.
    _apply_volume();
    _output->play(sound.bytes());
}

void sound_voice::stop()
{
    if (_output) {
        _output->stop();
    }
}

// The bus is looked up when the first sound plays: the settings store adds the effects bus
// after start-up objects may already exist.
void sound_voice::_open_output()
{
    if (_output_tried) {
        return;
    }
    // Set before the attempt, so a failed open is not retried and the bus signal is connected only
    // once.
    _output_tried = true;
    GameAudioBuses& buses = GameAudioBuses::instance();
    _bus = buses.bus(_bus_name);
    if (!_bus) {
        _bus = buses.master();
    }
    connect(_bus, &GameAudioBus::changed, this, &sound_voice::_apply_volume);
    if (AudioDevices* devices = AudioDevices::get()) {
        _output = devices->open_output(synth_sound::RATE);
    }
}

void sound_voice::_apply_volume()
{
    if (!_output) {
        return;
    }
    _output->set_volume(GameAudioBus::gain_of(_volume_db) * (_bus ? _bus->effective_volume() : 1.0F));
}
