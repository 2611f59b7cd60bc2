#pragma once

#include "client/world_stream/world_socket_handshake.h"

class QWebSocket;

// What the world stream needs of the client object: whether a character is held, and
// the handshake that opens the socket for it with the current login.
class WorldStreamSession {
public:
    virtual ~WorldStreamSession() = default;
    virtual bool has_character() const = 0;
    virtual WorldSocketHandshake::Error connect_world_socket(QWebSocket& socket) = 0;
};
