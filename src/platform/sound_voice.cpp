#include "platform/sound_voice.h"

#include "platform/game_audio_buses.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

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
    if (!_sink) {
        return;
    }
    _sink->stop();
    _buffer.close();
    _buffer.setData(sound.bytes());
    _buffer.open(QIODevice::ReadOnly);
    _apply_volume();
    _sink->start(&_buffer);
}

void sound_voice::stop()
{
    if (_sink) {
        _sink->stop();
    }
    _buffer.close();
}

// The bus is looked up when the first sound plays: the settings store adds the effects bus
// after start-up objects may already exist.
void sound_voice::_open_output()
{
    if (_output_tried) {
        return;
    }
    _output_tried = true;
    GameAudioBuses& buses = GameAudioBuses::instance();
    _bus = buses.bus(_bus_name);
    if (!_bus) {
        _bus = buses.master();
    }
    connect(_bus, &GameAudioBus::changed, this, &sound_voice::_apply_volume);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return;
    }
    QAudioFormat format;
    format.setSampleRate(synth_sound::RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return;
    }
    _sink = new QAudioSink(device, format, this);
}

void sound_voice::_apply_volume()
{
    if (!_sink) {
        return;
    }
    const float own = QAudio::convertVolume(float(_volume_db), QAudio::DecibelVolumeScale, QAudio::LinearVolumeScale);
    _sink->setVolume(own * (_bus ? _bus->effective_volume() : 1.0F));
}
