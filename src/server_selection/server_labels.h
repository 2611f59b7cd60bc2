#pragma once

#include "data/game_server_info.h"

#include <QIcon>
#include <QString>

// How the server selection shows what the server sent: names on buttons exactly as sent, and
// the state of a server as a coloured dot.
class server_labels {
public:
    static constexpr int DOT_SIDE = 28;

    // A button caption is not rich text, but '&' marks a shortcut: it is doubled.
    static QString button_text(const QString& text);
    // Green when the server runs smoothly, amber when busy, grey in maintenance.
    static QIcon state_dot(GameServerInfo::Status status);

    server_labels() = delete;
};
