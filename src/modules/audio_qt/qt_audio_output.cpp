/*
 * Plays one block of samples at a time; a new one replaces whatever is still sounding.
 */
#include "modules/audio_qt/qt_audio_output.h"

QtAudioOutput::QtAudioOutput(const QAudioDevice& device, const QAudioFormat& format)
    : _sink(std::make_unique<QAudioSink>(device, format))
{
}

QtAudioOutput::~QtAudioOutput()
{
    // `_buffer` is destroyed before `_sink`, so the sink must stop reading first.
    stop();
}

void QtAudioOutput::play(const QByteArray& samples)
{
    // The sink must let go of the buffer, and the buffer be closed, before its data may be
    // replaced.
    _sink->stop();
    _buffer.close();
    _buffer.setData(samples);
    _buffer.open(QIODevice::ReadOnly);
    _sink->start(&_buffer);
}

void QtAudioOutput::stop()
{
    _sink->stop();
    _buffer.close();
}

void QtAudioOutput::set_volume(float gain)
{
    _sink->setVolume(gain);
}
