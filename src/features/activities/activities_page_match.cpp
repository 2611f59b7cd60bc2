/*
 * Draws the match card from fixed rules text and the character's arena status, and gives it one
 * main button whose caption and action follow the match phase. Starting and cancelling go out as
 * social requests, while a match under way leads back to the world page. The phase is read when
 * the button is built, so a new phase needs a new button. state() must be present at that time.
 */
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/arena_phase.h"
#include "data/server_caption.h"
#include "ui/kit/ink_panel_style.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The match card of the arena hub: the 1-on-1 match's rules and rewards, and one main button
// that follows the phase of the character's match.

using INK = ink_panel_style;

namespace {

// A phase missing from this list falls to the last branch of _add_match_button, which offers to
// start a match.
const QStringList RETURN_PHASES{"ready", "countdown", "fighting", "settling", "finished"};
constexpr int MAIN_HEIGHT = 72;
constexpr int PLAIN_SIZE = 24;

// In a pair the value comes first and the caption second.
QWidget* tile_row(QWidget* card, const QList<QPair<QString, QString>>& tiles, int value_size)
{
    auto* row = new QWidget(card);
    QHBoxLayout* line = ink_panel_style::row(row, 8);
    for (const auto& [value, caption] : tiles) {
        line->addWidget(INK::stat(value, caption, value_size));
    }
    card->layout()->addWidget(row);
    return row;
}

// The last match in words: a result sent as an id reads as one, and a match without a known
// opponent ends at its result rather than at a slash.
QString last_match_line(const QJsonObject& status)
{
    static const QHash<QString, QString> RESULTS{{"win", "胜利"}, {"lose", "失败"}, {"draw", "平局"}};
    const QString result = json::text(status, "result");
    // Ids in the table are translated here and others go through server_caption::shown. A win
    // against A reads 胜利  /  A after the prefix.
    QStringList parts{RESULTS.value(result, server_caption::shown(result))};
    const QString opponent = json::text(status, "opponent");
    if (!opponent.isEmpty()) {
        parts << opponent;
    }
    // An empty result would leave a leading slash, so empty parts are dropped before joining; a
    // null QString compares equal to an empty one.
    parts.removeAll(QString());
    return QStringLiteral("上一场 · ") + parts.join(QStringLiteral("  /  "));
}

}  // namespace

void activities_page::_add_match_card(QWidget* column)
{
    QWidget* card = INK::card(column, 14);
    card->setObjectName("MatchCard");
    card->layout()->addWidget(INK::label(QStringLiteral("论道 · 真人 1 对 1"), 28, INK::GOLD));
    card->layout()->addWidget(
        INK::label(QStringLiteral("以武会友，切磋道法。优先匹配相近境界与战力，竞技中倒下不扣修为、"
                                  "不收复活费用，结束后回到原地图。"),
                   18, INK::MUTED));
    tile_row(card, {{"练气一层", "开放条件"}, {"不限次数", "每周"}, {"3 分钟", "最长对战"}}, 20);
    card->layout()->addWidget(INK::section(QStringLiteral("积分奖励")));
    // The rules notice below repeats these scores in its text, so a change has to be made in both
    // places.
    tile_row(card, {{"+50", "胜利"}, {"+25", "平局"}, {"+10", "战败"}}, 22);
    QPushButton* rules = _make_button(QStringLiteral("对战规则"), QSize(0, 52), card);
    rules->setObjectName("MatchRules");
    INK::secondary(rules);
    connect(rules, &QPushButton::clicked, this, [this] {
        _open_notice(QStringLiteral("论道规则"),
                     QStringLiteral(
                         "双方15秒内确认，随后3秒倒计时开战。\n入场恢复生命与真元、重置本局技能冷却；离场恢复原状态。\n"
                         "击败对手获胜；超时比较剩余生命比例，相差不超过1%判平。\n"
                         "开战60秒后治疗、护盾、回血与吸血效果每15秒降低10%，最低30%。\n"
                         "胜利+50、正常战败+10、平局+25竞技积分。认输者、未开战取消不获积分；"
                         "开战10秒内有人认输或断线，双方都不获积分。\n"
                         "与排名挑战共用每周1000积分获取上限，已获得积分累计保留。\n"
                         "论道不限次数，不改变挑战榜名次。认输或断线有60秒匹配冷却。"));
    });
    _add_match_button(card);
}

// There are three cases: queued shows the wait and offers to cancel, a phase in RETURN_PHASES
// leads back to the match, and the rest offer a new one. Each branch assigns _arena_button, which
// the shared lines at the end then name and style.
void activities_page::_add_match_button(QWidget* card)
{
    const QJsonObject& status = state()->arena;
    const QString phase = arena_phase::of(status);
    const qint64 seconds = json::integer(status, "seconds");
    // Cleared first because only the queued branch makes this label; in other phases the member
    // would go on pointing to one from an earlier draw.
    _arena_status_label = nullptr;
    if (phase == QLatin1String(arena_phase::QUEUED)) {
        _arena_status_label = _make_label(QStringLiteral("寻找对手中 · %1秒").arg(seconds), PLAIN_SIZE, card);
        _arena_status_label->setObjectName("MatchStatus");
        _arena_button = _make_button(QStringLiteral("取消匹配"), QSize(0, MAIN_HEIGHT), card);
        connect(_arena_button, &QPushButton::clicked, this, [this] {
            Q_EMIT state()->social_requested(QJsonObject{{"type", "arena_cancel"}});
        });
    } else if (RETURN_PHASES.contains(phase)) {
        _arena_button = _make_button(QStringLiteral("返回竞技场"), QSize(0, MAIN_HEIGHT), card);
        connect(_arena_button, &QPushButton::clicked, this, [this] { _request_page(QStringLiteral("world")); });
    } else {
        QString caption = QStringLiteral("开始匹配");
        if (phase == QLatin1String(arena_phase::COOLDOWN)) {
            caption = QStringLiteral("离场冷却 · %1秒").arg(seconds);
        } else if (phase == QLatin1String(arena_phase::RESULT)) {
            _make_label(last_match_line(status), PLAIN_SIZE, card)->setObjectName("LastMatch");
        }
        _arena_button = _make_button(caption, QSize(0, MAIN_HEIGHT), card);
        const bool cooling = phase == QLatin1String(arena_phase::COOLDOWN);
        // Queueing needs both no cooldown and a stage of at least 1. With 30 seconds of cooldown
        // left the caption reads 离场冷却 · 30秒 and the button is disabled whatever the stage.
        _arena_button->setEnabled(!cooling && json::integer(state()->cultivation, "stage") >= 1);
        connect(_arena_button, &QPushButton::clicked, this, [this] {
            Q_EMIT state()->social_requested(QJsonObject{{"type", "arena_queue"}});
        });
    }
    _arena_button->setObjectName("MatchButton");
    INK::primary(_arena_button);
}
