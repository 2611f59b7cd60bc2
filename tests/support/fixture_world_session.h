#pragma once

#include "client/world_stream/world_stream_session.h"

#include <QString>

// Stands in for the client object in world-stream tests: a held character, a token and
// an API base (usually the fixture server's), counting the handshakes it opens.
class FixtureWorldSession : public WorldStreamSession {
public:
    QString base;
    QString character = "c1";
    QString token = "token-1";
    int connects = 0;

    bool has_character() const override { return !character.isEmpty(); }
    WorldSocketHandshake::Error connect_world_socket(QWebSocket& socket) override;
};
