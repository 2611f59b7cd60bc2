/*
 * Counts the calls a layer receives and keeps its latest events, so an override that should still
 * be counted has to call the base version.
 */
#include "world/effects/world_effect_layer.h"

#include <QJsonArray>

WorldEffectLayer::WorldEffectLayer(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // Keeps the scene from calling paint; a layer that draws has to clear it.
    setFlag(ItemHasNoContents);
}

void WorldEffectLayer::add_event(const QJsonObject& event, const Actors&)
{
    ++_events_added;
    _recent.append(event);
    if (_recent.size() > RECENT_EVENTS) {
        _recent.removeFirst();
    }
}

void WorldEffectLayer::clear_effects()
{
    ++_clears;
}

void WorldEffectLayer::sync_auras(const Actors&, const QJsonArray&)
{
    ++_aura_syncs;
}

void WorldEffectLayer::receive(const WorldFrame&)
{
    ++_frames_received;
}

void WorldEffectLayer::receive_social(const QJsonObject&) {}
