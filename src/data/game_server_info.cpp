/*
 * Decides whether a server can be chosen and which label its status gets; a BUSY server stays
 * selectable, while MAINTENANCE or an empty id rules it out.
 */
#include "data/game_server_info.h"

bool GameServerInfo::is_selectable() const
{
    return !server_id.isEmpty() && status != Status::MAINTENANCE;
}

QString GameServerInfo::status_text() const
{
    switch (status) {
        case Status::BUSY:
            return QString::fromUtf8("繁忙");
        case Status::MAINTENANCE:
            return QString::fromUtf8("维护");
        case Status::AVAILABLE:
            break;
    }
    return QString::fromUtf8("流畅");
}
