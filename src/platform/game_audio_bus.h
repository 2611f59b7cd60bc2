#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// One named mixing bus. Sound players read effective_volume() (a linear gain for
// AudioOutput::set_volume) and follow changed(), which also fires when the bus it sends to
// (the master bus) changes.
class GameAudioBus : public QObject {
    Q_OBJECT
public:
    GameAudioBus(const QString& name, GameAudioBus* send_to, QObject* parent = nullptr);

    // The linear gain of a level in decibels: 1 at 0 dB, 0.1 at -20 dB.
    static float gain_of(double volume_db);

    QString name() const { return _name; }
    double volume_db() const { return _volume_db; }
    void set_volume_db(double volume_db);
    bool muted() const { return _muted; }
    void set_muted(bool muted);
    // This bus's gain times the gain of the bus it sends to; 0 when either is muted.
    float effective_volume() const;

Q_SIGNALS:
    void changed();

private:
    QString _name;
    QPointer<GameAudioBus> _send_to;
    double _volume_db = 0.0;
    bool _muted = false;
};
