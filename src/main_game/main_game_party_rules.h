#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class WorldEntity;

// The party page's texts and choices, without widgets: the status line, the tab caption, the
// follow button's caption and hover text, the travel command allowed to the own role, the
// members the HUD lists and the nearby players offered for invitations.
namespace main_game_party_rules {

inline constexpr int PARTY_SIZE = 5;
inline constexpr const char* ALONE = "结伴同行";
inline constexpr const char* TAB = "队伍";
inline constexpr const char* FOLLOW = "跟随";
inline constexpr const char* STOP = "停止";
inline constexpr const char* SUMMON = "召集";
inline constexpr const char* SUMMON_HOVER = "仅队长可召集，同意后传送";
inline constexpr const char* FOLLOW_HOVER = "跟随队长并协助攻击队长目标，断线重连后自动恢复";
inline constexpr const char* STOP_HOVER = "停止跟随和协助战斗";
inline constexpr const char* DEFAULT_NAME = "玩家";
inline constexpr const char* DEFAULT_REALM = "凡人";

QString status_text(int members, bool recruiting);
QString tab_caption(int members);
QString follow_caption(bool following);
QString follow_hover(bool following, const QString& waiting);
// action: `party_follow` or `party_summon`; none when the own role may not do it.
std::optional<QJsonObject> travel_command(const QString& action, bool in_party, bool leader, bool following);
// The members other than the own character.
QJsonArray others(const QJsonArray& members, const QString& character_id);
// Every player entity but the own one as {id, name, realm}, by name compared code point by
// code point, then by id.
QJsonArray nearby_players(const QHash<QString, WorldEntity>& entities, const QString& self_id,
                          const QString& character_id);

}  // namespace main_game_party_rules
