#pragma once

#include "client/state/game_sync_cache.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What the action sender needs of the client object: whether a character is held and which
// (its context and id), the game endpoint with sectioned sync, and leaderboard pages. Every
// request answers an API result and never throws.
class GameplaySession {
public:
    virtual ~GameplaySession() = default;

    virtual bool has_character() const = 0;
    virtual QString character_context() const = 0;
    // The id of the held character snapshot; empty when none is held.
    virtual QString character_id() const = 0;

    // Posts the action (a read when empty) with the market filter as query and the held
    // section hashes as header, and merges the sectioned reply. The server leaves the market
    // sections out unless include_market, and the receipt sections unless include_receipts.
    virtual QCoro::Task<GameRequestResult> game_request(QJsonObject action = {}, QJsonObject market_filter = {},
                                                        bool include_market = true, bool include_receipts = true) = 0;
    virtual QCoro::Task<QJsonObject> leaderboard_request(QString category, int page) = 0;
};
