/*
 * Fetches leaderboard pages independently of intents and reads, without using _busy, and hands the
 * answer over as a signal.
 */
#include "client/services/gameplay_service.h"

#include "client/services/gameplay_session.h"
#include "client/state/game_player_state.h"
#include "core/frame_clock.h"

// Leaderboard pages: only the latest request's answer reaches the model.

void gameplay_service::request_leaderboard(const QString& category, int page)
{
    if (_current(_generation)) {
        _leaderboard(category, page);
    }
}

QCoro::Task<void> gameplay_service::_leaderboard(QString category, int page)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    // Two quick requests take epochs 5 and 6; if the first answers last, 5 no longer matches and
    // it is dropped.
    const quint64 epoch = ++_leaderboard_epoch;
    const QJsonObject result = co_await _session->leaderboard_request(category, page);
    if (self && _current(generation) && epoch == _leaderboard_epoch) {
        Q_EMIT _state->leaderboard_received(result);
    }
}
