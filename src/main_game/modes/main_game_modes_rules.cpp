/*
 * Turns an arena or dungeon JSON record into yes/no answers and dialog wording, keeping nothing
 * between calls. The phase checks build on each other: a match phase is a starting phase or
 * `finished`. Both result dialogs share one points line, and the win check also decides a remark
 * in the challenge body.
 */
#include "main_game/modes/main_game_modes_rules.h"

#include "core/json_helpers.h"

namespace {

QString points_line(const QJsonObject& arena)
{
    return QStringLiteral("竞技积分 +%1 · 本周 %2 / %3")
        .arg(QString::number(json::integer(arena, "points")), QString::number(json::integer(arena, "weekly_points")),
             QString::number(main_game_modes_rules::WEEKLY_ARENA_CAP));
}

}  // namespace

bool main_game_modes_rules::in_match(const QString& phase)
{
    return match_starting(phase) || phase == "finished";
}

bool main_game_modes_rules::match_starting(const QString& phase)
{
    return phase == "ready" || phase == "countdown" || phase == "fighting" || phase == "settling";
}

QString main_game_modes_rules::arena_mode(const QJsonObject& arena)
{
    return json::text(arena, "mode", QStringLiteral("match"));
}

bool main_game_modes_rules::send_at_once(const QString& action, const QString& phase)
{
    // Leaving waits for a confirmation in any phase but these two: `arena_exit` during `countdown`
    // gives false, during `settling` true. Other actions pass whatever the phase.
    return action != "arena_exit" || phase == "finished" || phase == "settling";
}

QString main_game_modes_rules::dungeon_exit_text(const QJsonObject& dungeon, const QString& character_id,
                                                 const QString& self_id)
{
    const QString leader = json::to_text(dungeon.value("leader"));
    // Without the empty check, a record with no leader would match an empty id and show the
    // leader's warning.
    const bool leads = !leader.isEmpty() && (leader == character_id || leader == self_id);
    return QString::fromUtf8(leads ? LEADER_EXIT : MEMBER_EXIT);
}

QStringList main_game_modes_rules::match_result_lines(const QJsonObject& arena)
{
    QStringList lines{json::to_text(arena.value("result")),
                      QStringLiteral("对手：%1").arg(json::to_text(arena.value("opponent"))),
                      json::to_text(arena.value("reason")), QStringLiteral("稍后自动返回竞技界面"), points_line(arena)};
    const qint64 rank = json::integer(arena, "rank");
    // A rank of zero or less adds no line.
    if (rank > 0) {
        lines << QStringLiteral("当前排名：%1").arg(rank);
    }
    return lines;
}

bool main_game_modes_rules::challenge_won(const QJsonObject& arena)
{
    return json::to_text(arena.value("result")) == QString::fromUtf8(CHALLENGE_WIN);
}

QString main_game_modes_rules::challenge_headline(const QJsonObject& arena)
{
    return QStringLiteral("挑战%1").arg(json::to_text(arena.value("result")));
}

QStringList main_game_modes_rules::challenge_body_lines(const QJsonObject& arena)
{
    // Opponent and reason share one list item with a line break inside, so the item count is not
    // the count of visible lines.
    QStringList lines{QStringLiteral("对手：%1\n%2")
                          .arg(json::to_text(arena.value("opponent")), json::to_text(arena.value("reason")))};
    const qint64 rank = json::integer(arena, "rank");
    if (rank > 0) {
        // A win at rank 5 reads `当前排名：第5名（与对手交换名次）`; otherwise the bracketed part is empty.
        lines << QStringLiteral("当前排名：第%1名%2")
                     .arg(QString::number(rank),
                          challenge_won(arena) ? QStringLiteral("（与对手交换名次）") : QString());
    }
    lines << points_line(arena);
    return lines;
}
