#include "modules/audio_qt/qt_audio_devices.h"

#include "modules/audio_qt/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

std::unique_ptr<AudioOutput> QtAudioDevices::open_output(int sample_rate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sample_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return nullptr;
    }
    return std::make_unique<QtAudioOutput>(device, format);
}

// The module's entry: its one object, made once by the module loader and kept for the life of
// the process.
extern "C" Q_DECL_EXPORT void* vt_audio_devices()
{
    static auto* devices = new QtAudioDevices;
    return static_cast<AudioDevices*>(devices);
}
