#pragma once

#include <QJsonObject>
#include <QStringList>

// The server-held automation record as the settings pages read and send it: the form's
// defaults, the server values read from the game snapshot's section, the fourteen-key wire
// form, and each page's share of it. Pure functions only.
class automation_record {
public:
    automation_record() = delete;

    static const QJsonObject DEFAULTS;
    static const QStringList COMBAT_KEYS;
    static const QStringList LOOT_KEYS;
    static constexpr int DEFAULT_RADIUS = 700;
    static constexpr int HP_MIN = 10;
    static constexpr int HP_MAX = 90;
    static constexpr int MP_MAX = 90;
    static constexpr int POTION_STEP = 5;

    // Defaults, replaced by every key the section holds, with the server's "unset" readings.
    static QJsonObject server_values(const QJsonObject& section);
    // Exactly the fourteen keys, each forced to its type; auto_follow and unknown keys never go.
    static QJsonObject wire(const QJsonObject& values);
    // The wire form restricted to one page's keys: what the page compares.
    static QJsonObject page_values(const QJsonObject& values, bool loot_page);
    static const QStringList& page_keys(bool loot_page) { return loot_page ? LOOT_KEYS : COMBAT_KEYS; }
};
