/*
 * Keeps the buses as direct QObject children, so the child list is itself the registry that bus
 * searches and add_bus extends.
 */
#include "platform/game_audio_buses.h"

// The master is a child like the others, so bus(MASTER) finds it and add_bus(MASTER) returns it
// instead of creating a second one.
GameAudioBuses::GameAudioBuses(QObject* parent) : QObject(parent), _master(new GameAudioBus(MASTER, nullptr, this)) {}

GameAudioBuses& GameAudioBuses::instance()
{
    // Never destroyed: sound players may still ask for their bus while the application ends.
    static GameAudioBuses* buses = new GameAudioBuses;
    return *buses;
}

GameAudioBus* GameAudioBuses::bus(const QString& name) const
{
    for (GameAudioBus* candidate : findChildren<GameAudioBus*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->name() == name) {
            return candidate;
        }
    }
    return nullptr;
}

GameAudioBus* GameAudioBuses::add_bus(const QString& name)
{
    if (GameAudioBus* existing = bus(name)) {
        return existing;
    }
    return new GameAudioBus(name, _master, this);
}
