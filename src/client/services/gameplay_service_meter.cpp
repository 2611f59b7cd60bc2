#include "client/services/gameplay_service.h"

#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"

// The damage meter: its subscription follows the settings and each new world snapshot.

void gameplay_service::_spread_meter(const QJsonObject& data)
{
    if (data.value("dps").isArray()) {
        _state->dps_rows = data.value("dps").toArray();
        _state->dps_meter = json::text(data, "meter", "damage");
        Q_EMIT _state->dps_changed();
    }
}

void gameplay_service::_sync_dps()
{
    if (!_active || !_stream || !_stream->connected()) {
        return;
    }
    const GameSettings* settings = GameSettings::instance();
    const bool enabled = settings && json::boolean(settings->values(), "show_dps");
    const QString wanted = enabled ? "all" : "off";
    if (wanted == _dps_requested) {
        return;
    }
    // A command the stream dropped (its outbound queue full) was never sent: the next frame
    // tries again.
    if (!_stream->social_command({{"type", "dps_subscribe"}, {"enabled", enabled}, {"channel", "all"}})) {
        return;
    }
    _dps_requested = wanted;
    if (!enabled) {
        _state->dps_rows = {};
        Q_EMIT _state->dps_changed();
    }
}

void gameplay_service::_statistics_frame(const WorldFrame& frame)
{
    if (!_active) {
        return;
    }
    const QPointer<gameplay_service> self(this);
    if (frame.type == QLatin1StringView("snapshot")) {
        // A new world snapshot starts the meter afresh: forget the rows and subscribe again.
        _dps_requested.clear();
        _state->dps_rows = {};
        Q_EMIT _state->dps_changed();
    }
    // Any other frame sends only a subscription that has not gone out yet.
    if (self) {
        _sync_dps();
    }
}
