#pragma once

#include <QString>
#include <QUrl>

class QWebSocket;

// Opens the world stream's WebSocket for one character: the address derived from the API
// base, the bearer token and build headers, both subprotocols (gzip first, so the server
// may compress), the message size cap and the TLS trust of every secure connection.
// The client object calls it from its connect_world_socket.
class WorldSocketHandshake {
public:
    enum class Error {
        ok,
        // No character, or an API base that is neither https nor plain http to loopback:
        // nothing is opened, so the token never travels in the clear to a remote host.
        unauthorized,
    };

    // wss:// (or ws://) + the base's host + "/api/v1/world?character_id=" + the encoded id.
    static QUrl world_url(const QString& api_base, const QString& character_id);

    static Error open(QWebSocket& socket, const QString& api_base, const QString& access_token,
                      const QString& character_id);
};
