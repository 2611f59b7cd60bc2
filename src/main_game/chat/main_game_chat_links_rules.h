#pragma once

#include <QJsonObject>
#include <QString>

// What a tapped chat link asks for, without widgets. A link value is "player:" or "entry:"
// followed by a URI-encoded id; an entry link acts on what the chat entry carries.
class main_game_chat_links_rules {
public:
    static constexpr const char* PLAYER_PREFIX = "player:";
    static constexpr const char* ENTRY_PREFIX = "entry:";

    enum class Kind { nothing, profile, item, party_join, boss_report, boss_teleport, stale };
    struct Action {
        Kind kind = Kind::nothing;
        // The decoded id of a link value; the report id of a boss report.
        QString id;
        // The item of an item card, or the social command to send.
        QJsonObject record;
    };

    main_game_chat_links_rules() = delete;

    // profile with the decoded character id, stale with the decoded entry id (to be looked
    // up), or nothing for any other value.
    static Action parse(const QString& value);
    // What an entry (empty when no list holds it any more) opens or sends.
    static Action for_entry(const QJsonObject& entry);
    // A character id that stays one path segment once percent-encoded: not empty, not "." or
    // "..", without control characters and without path or query separators.
    static bool safe_character_id(const QString& id);
};
