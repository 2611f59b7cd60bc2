// The world view's side of the town hotspots: they walk through the view, read the own
// position from it, and their portal, NPC and tip events leave through the view.
#include "world/game_world_presenter.h"

#include "client/world_stream/game_world_stream.h"
#include "world/targeting/world_targeting.h"
#include "world/town/town_hotspots.h"

void GameWorldPresenter::_wire_hotspots()
{
    _hotspots->mover = [this](QPointF logical) { return _walk_to(logical); };
    _hotspots->own_position = [this] { return _own_logical(); };
    // A tap on a portal or an NPC is theirs before it selects or walks.
    _targeting->hotspot_click = [this](QPointF scene_point, std::optional<QPointF> own) {
        return _hotspots->handle_click(scene_point, own);
    };
    _targeting->npc_approach = [this](const TownNpc& npc, std::optional<QPointF> own) {
        _hotspots->approach(npc, own);
    };
    connect(_hotspots, &town_hotspots::portal_requested, this, [this](const QString& portal_id) {
        stream->social_command({{"type", "portal"}, {"target_id", portal_id}});
    });
    connect(_hotspots, &town_hotspots::npc_activated, this, &GameWorldPresenter::npc_selected);
    connect(_hotspots, &town_hotspots::tip_requested, this, &GameWorldPresenter::tip_requested);
}
