#pragma once

#include "platform/game_audio_bus.h"

#include <QObject>
#include <QString>

// The audio layout: a master bus that every other bus sends to, and named buses looked up
// by name (the settings store adds "Music" and "Effects" when they are missing).
class GameAudioBuses : public QObject {
    Q_OBJECT
public:
    static constexpr const char* MASTER = "Master";

    explicit GameAudioBuses(QObject* parent = nullptr);

    static GameAudioBuses& instance();

    // nullptr when the layout has no bus of that name.
    GameAudioBus* bus(const QString& name) const;
    // The bus of that name, created (sending to the master bus) when missing.
    GameAudioBus* add_bus(const QString& name);
    GameAudioBus* master() const { return _master; }

private:
    GameAudioBus* _master;
};
