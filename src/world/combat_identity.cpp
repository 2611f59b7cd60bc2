#include "world/combat_identity.h"

#include "client/world_entity.h"

namespace {

bool engaged(const WorldEntity& entity)
{
    return !entity.target_id().isEmpty() && entity.state() != "dead" && entity.state() != "return";
}

}  // namespace

QColor combat_identity::name_color(const WorldEntity& entity, bool own)
{
    if (entity.kind() == "player") {
        if (entity.pk_value() > 0) {
            return QColor("#ff6262");
        }
        return QColor(own ? "#f0cd78" : "#8bd394");
    }
    if (entity.tier() == "elite" && !entity.boss()) {
        return QColor("#ffc63d");
    }
    // The realm comparison with the viewer belongs to the HUD; until it knows the viewer's
    // stage, a monster is red while it fights.
    return QColor(engaged(entity) ? "#ff6262" : "#f2f1e9");
}

QColor combat_identity::health_color(const WorldEntity& entity, bool party_member)
{
    if (entity.kind() == "player") {
        return QColor(party_member ? "#70c6bc" : "#8ba779");
    }
    return QColor("#b18b70");
}
