/*
 * Holds one server's id, name and status, from which selectability and the status label are
 * derived.
 */
#pragma once

#include <QString>

// One entry of the server list.
class GameServerInfo {
public:
    enum class Status { AVAILABLE, BUSY, MAINTENANCE };

    QString server_id;
    QString display_name;
    // A fresh entry is AVAILABLE, yet not selectable until it has an id.
    Status status = Status::AVAILABLE;
    bool recommended = false;

    bool is_selectable() const;
    QString status_text() const;
};
