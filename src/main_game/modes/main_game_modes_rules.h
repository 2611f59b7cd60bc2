#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the activity modes decide without widgets: when an arena phase is a match, how the
// arena strip's buttons are answered, and the texts of the leave warnings and result dialogs.
class main_game_modes_rules {
public:
    static constexpr int WEEKLY_ARENA_CAP = 1000;
    static constexpr const char* LEADER_EXIT = "你是队长，离开后副本将关闭，队友会一起返回原地图。确定离开吗？";
    static constexpr const char* MEMBER_EXIT = "离开后返回进入前的位置；已获得奖励保留，再次进入将开启新挑战。";
    static constexpr const char* CHALLENGE_WIN = "胜利";

    main_game_modes_rules() = delete;

    // The phases `ready`, `countdown`, `fighting`, `settling` and `finished`.
    static bool in_match(const QString& phase);
    // A match is starting: every match phase but `finished`.
    static bool match_starting(const QString& phase);
    // `mode` of the arena record; `match` when missing.
    static QString arena_mode(const QJsonObject& arena);
    // True when the strip's action goes out at once; false when leaving a live match must be
    // confirmed first.
    static bool send_at_once(const QString& action, const QString& phase);
    // The warning of the dungeon leave confirmation: the leader closes the dungeon for all.
    static QString dungeon_exit_text(const QJsonObject& dungeon, const QString& character_id, const QString& self_id);
    // The lines of the match result dialog.
    static QStringList match_result_lines(const QJsonObject& arena);
    // The challenge result dialog: its headline, its body and whether the headline is a win.
    static QString challenge_headline(const QJsonObject& arena);
    static QStringList challenge_body_lines(const QJsonObject& arena);
    static bool challenge_won(const QJsonObject& arena);
};
