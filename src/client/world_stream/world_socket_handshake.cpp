/*
 * Builds the world stream's address from the API base and starts a WebSocket handshake on a socket
 * the caller supplies. The open step checks its inputs first, then prepares the request, then
 * limits and TLS, and opens last.
 */
#include "client/world_stream/world_socket_handshake.h"

#include "client/game_client_session.h"
#include "client/transport/network_trust.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/client_config.h"
#include "core/json_helpers.h"

#include <QNetworkRequest>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

QUrl WorldSocketHandshake::world_url(const QString& api_base, const QString& character_id)
{
    QString address = api_base;
    if (address.startsWith("https://")) {
        address.replace(0, 5, "wss");
    } else if (address.startsWith("http://")) {
        address.replace(0, 4, "ws");
    }
    // Encoding keeps a character such as & in the id from starting another query parameter.
    return QUrl(address + "/api/v1/world?character_id=" + json::percent_encode(character_id), QUrl::StrictMode);
}

WorldSocketHandshake::Error WorldSocketHandshake::open(QWebSocket& socket, const QString& api_base,
                                                       const QString& access_token, const QString& character_id)
{
    if (character_id.isEmpty() || !GameClientSession::is_permitted_base(api_base)) {
        return Error::unauthorized;
    }
    QNetworkRequest request(world_url(api_base, character_id));
    request.setRawHeader("Authorization", "Bearer " + access_token.toUtf8());
    request.setRawHeader("X-Client-Build", ClientConfig::text("application/config/build", "0").toUtf8());
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({world_packet_codec::PROTOCOL_GZIP, world_packet_codec::PROTOCOL_PLAIN});
    // Both caps equal the decoder's limit, so the socket refuses what decode would drop anyway.
    socket.setMaxAllowedIncomingMessageSize(world_packet_codec::MAX_FRAME_BYTES);
    socket.setMaxAllowedIncomingFrameSize(world_packet_codec::MAX_FRAME_BYTES);
    if (api_base.startsWith("https://")) {
        socket.setSslConfiguration(network_trust::options().ssl_configuration());
    }
    // Opening is asynchronous: ok means the attempt began, not that the server accepted it.
    socket.open(request, options);
    return Error::ok;
}
