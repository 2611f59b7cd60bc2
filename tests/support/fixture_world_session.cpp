/*
 * Counted before the handshake is tried, so an attempt that returns an error is counted too.
 */
#include "support/fixture_world_session.h"

WorldSocketHandshake::Error FixtureWorldSession::connect_world_socket(QWebSocket& socket)
{
    ++connects;
    return WorldSocketHandshake::open(socket, base, token, character);
}
