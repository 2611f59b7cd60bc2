/*
 * Maps link text and chat entries to actions without keeping any state. parse recognises the
 * prefix and decodes the id; for_entry then reads the looked-up entry and returns the first action
 * that fits, trying an item, a party, a boss report and finally a teleport. The id check is
 * separate, and callers must apply it before they use a character id.
 */
#include "main_game/chat/main_game_chat_links_rules.h"

#include "core/json_helpers.h"
#include "core/path_segment.h"

#include <QUrl>
#include <algorithm>

namespace {

using Kind = main_game_chat_links_rules::Kind;

// Cuts the prefix off by its length and decodes the rest: "entry:a%20b" loses 6 characters and
// gives "a b".
QString decoded_rest(const QString& value, const char* prefix)
{
    return QUrl::fromPercentEncoding(value.mid(int(qstrlen(prefix))).toUtf8());
}

// A chat link's id is held stricter than a request's path segment: besides what any segment
// refuses, it may hold no path or query separator.
bool separator(QChar c)
{
    return c == '/' || c == '\\' || c == '?' || c == '#';
}

}  // namespace

main_game_chat_links_rules::Action main_game_chat_links_rules::parse(const QString& value)
{
    // The match is case-sensitive and only at the start, so "Player:7" yields nothing.
    if (value.startsWith(QLatin1String(PLAYER_PREFIX))) {
        return {Kind::profile, decoded_rest(value, PLAYER_PREFIX), {}};
    }
    if (value.startsWith(QLatin1String(ENTRY_PREFIX))) {
        return {Kind::stale, decoded_rest(value, ENTRY_PREFIX), {}};
    }
    return {};
}

main_game_chat_links_rules::Action main_game_chat_links_rules::for_entry(const QJsonObject& entry)
{
    const QJsonObject item = json::object(entry, "item");
    // An item counts only with both an id and a name. If either is empty, the entry is judged by
    // its link instead.
    if (!json::to_text(item.value("id")).isEmpty() && !json::to_text(item.value("name")).isEmpty()) {
        return {Kind::item, {}, item};
    }
    if (!entry.value("link").isObject()) {
        return {Kind::stale, {}, {}};
    }
    const QJsonObject link = entry.value("link").toObject();
    // The presence of the key decides here, not its value, so a party link wins even if the same
    // object also has a report id.
    if (link.contains("party_id")) {
        return {Kind::party_join,
                {},
                {{"type", "party_join"},
                 {"target_id", json::to_text(link.value("party_id"))},
                 {"ability", json::to_text(link.value("recruit_id"))}}};
    }
    const QString report = json::to_text(link.value("report_id"));
    if (!report.isEmpty()) {
        return {Kind::boss_report, report, {}};
    }
    // The fallback for any link object with neither a party nor a report: map_id "m1" with boss_id
    // "b7" becomes a boss_teleport command with target_id "b7".
    return {Kind::boss_teleport,
            {},
            {{"type", "boss_teleport"},
             {"map_id", json::to_text(link.value("map_id"))},
             {"target_id", json::to_text(link.value("boss_id"))}}};
}

bool main_game_chat_links_rules::safe_character_id(const QString& id)
{
    // none_of is true for an empty string, so refusing an empty id rests on is_single. The
    // separator test refuses ids such as "a?b".
    return path_segment::is_single(id) && std::none_of(id.begin(), id.end(), separator);
}
