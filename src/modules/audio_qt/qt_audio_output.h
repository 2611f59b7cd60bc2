#pragma once

#include "platform/audio_output.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <memory>

// An output of Qt Multimedia: an audio sink reading the samples from a buffer of its own.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput(const QAudioDevice& device, const QAudioFormat& format);
    ~QtAudioOutput() override;
    QtAudioOutput(const QtAudioOutput&) = delete;
    QtAudioOutput& operator=(const QtAudioOutput&) = delete;

    void play(const QByteArray& samples) override;
    void stop() override;
    void set_volume(float gain) override;

private:
    std::unique_ptr<QAudioSink> _sink;
    QBuffer _buffer;
};
