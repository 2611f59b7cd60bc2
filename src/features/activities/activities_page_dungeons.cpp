/*
 * Rebuilds the dungeon list from the snapshot and sends an enter request when an entry button is
 * pressed. _draw_dungeons empties the list and adds the cards; a card assembles its heading,
 * figures, drops, rules and entry buttons from one JSON object. Solo and party dungeons share this
 * path, with solo() choosing the captions, the rules text and whether the party button shows.
 * state() must be present while cards are built, and the press handler tests it again.
 */
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/ink_panel_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

// The "副本" hub: one card per dungeon of the snapshot section, with its runs left, drops,
// rules and the buttons that enter it alone or with the party. The server builds the run.

using INK = ink_panel_style;

namespace {

constexpr int REWARD_SIDE = 80;
// Also the column count of the shared grid, so changing it moves both the point where the grid
// takes over and its width.
constexpr int SHARED_ROW_FROM = 5;
constexpr int RULE_HEIGHT = 52;
const QColor LOCKED_NOTE(0xeb9b8e);

// A limit of 0 counts as solo just like 1, so a dungeon needs at least 2 to show a party button.
bool solo(const QJsonObject& dungeon)
{
    return json::integer(dungeon, "maximum_players") <= 1;
}

}  // namespace

void activities_page::_draw_dungeons()
{
    _clear_children(_list);
    _set_preview(QStringLiteral("单人 / 组队挑战 · 每日零点恢复次数"));
    // Without state the list stays empty and navigation_changed is not emitted. The check also
    // covers _add_dungeon_card and _add_dungeon_entries, which read state() without testing it.
    if (!state()) {
        return;
    }
    const QJsonArray dungeons = state()->game.array(QStringLiteral("dungeons"));
    // An empty array is taken as data still on its way: a line of text stands in for the cards,
    // and the signal below still fires.
    if (dungeons.isEmpty()) {
        _list->layout()->addWidget(INK::label(QStringLiteral("正在同步副本数据…"), 21, INK::MUTED));
    }
    for (const QJsonValue& entry : dungeons) {
        _add_dungeon_card(entry.toObject());
    }
    // Emitted after the cards exist, so a listener that looks through the list finds the new ones.
    Q_EMIT navigation_changed();
}

void activities_page::_add_dungeon_card(const QJsonObject& dungeon)
{
    QWidget* card = INK::card(_list, 14);
    const QString id = json::text(dungeon, "id");
    card->setProperty("dungeon_id", id);
    auto* heading = new QWidget(card);
    QHBoxLayout* heading_row = ink_panel_style::row(heading, 8);
    QLabel* name = INK::label(json::text(dungeon, "name"), 30, INK::GOLD);
    name->setWordWrap(false);
    heading_row->addWidget(name, 1);
    heading_row->addWidget(INK::chip(json::text(dungeon, "recommended")));
    const qint64 players = json::integer(dungeon, "maximum_players");
    heading_row->addWidget(INK::chip(solo(dungeon) ? QStringLiteral("单人") : QStringLiteral("1～%1人").arg(players)));
    card->layout()->addWidget(heading);
    card->layout()->addWidget(INK::label(json::text(dungeon, "description"), 18, INK::MUTED));
    if (id == QLatin1String(TOWER_ID)) {
        // A tower never climbed has no section yet: it reads as an empty record.
        const QJsonValue tower = state()->game.value(QStringLiteral("tower"));
        card->layout()->addWidget(
            INK::label(tower_progress_text(tower.isUndefined() ? QJsonValue(QJsonObject()) : tower), 20, INK::GOLD));
    }
    auto* tiles = new QWidget(card);
    QHBoxLayout* tile_row = ink_panel_style::row(tiles, 8);
    // With one of three runs used this shows 2 / 3; the limit falls back to 3 when the entry has
    // none.
    tile_row->addWidget(
        INK::stat(QStringLiteral("%1 / %2").arg(QString::number(json::integer(dungeon, "daily_remaining")),
                                                QString::number(json::integer(dungeon, "daily_limit", 3))),
                  QStringLiteral("今日奖励次数")));
    tile_row->addWidget(
        INK::stat(QStringLiteral("%1 分钟").arg(json::integer(dungeon, "minutes")), QStringLiteral("限时")));
    tile_row->addWidget(
        INK::stat(QString::number(json::integer(dungeon, "assist_points")), QStringLiteral("助战积分")));
    card->layout()->addWidget(tiles);
    // The equipment count gates the whole line, so a dungeon with clear_spirit but no
    // clear_equipment shows no clear reward. The note is appended after a separator only when
    // there is one.
    const qint64 equipment = json::integer(dungeon, "clear_equipment");
    if (equipment > 0) {
        QString clear = QStringLiteral("通关奖励：%1灵石 · 随机%2件副本对应等级装备")
                            .arg(QString::number(json::integer(dungeon, "clear_spirit")), QString::number(equipment));
        const QString note = json::text(dungeon, "clear_note");
        if (!note.isEmpty()) {
            clear += QStringLiteral(" · ") + note;
        }
        card->layout()->addWidget(INK::label(clear, 19, INK::TEXT));
    }
    card->layout()->addWidget(INK::section(QStringLiteral("可能获得")));
    card->layout()->addWidget(_dungeon_rewards(json::array(dungeon, "rewards"), card));
    card->layout()->addWidget(_dungeon_rules(dungeon, card));
    _add_dungeon_entries(dungeon, card);
}

// Fewer than five drops keep their own width at the row's start; five or more share it.
QWidget* activities_page::_dungeon_rewards(const QJsonArray& rewards, QWidget* card)
{
    auto* row = new QWidget(card);
    row->setObjectName("DungeonRewards");
    const bool shared = rewards.size() >= SHARED_ROW_FROM;
    QGridLayout* grid = nullptr;
    if (shared) {
        grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(8);
    } else {
        // The pointer isn't kept: the layout belongs to row, and the loop reaches it through
        // row->layout().
        new flow_layout(row, 8);
    }
    // grid is null in the flow case and is used under the same shared test. With seven drops the
    // first five fill row 0 and the other two take row 1, columns 0 and 1.
    for (qsizetype index = 0; index < rewards.size(); ++index) {
        const QJsonObject item = rewards[index].toObject();
        auto* slot = new GameMenuItemSlot(row);
        slot->set_minimum_side(REWARD_SIDE);
        slot->apply_item(item);
        slot->setCheckable(false);
        slot->setSizePolicy(shared ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (shared) {
            grid->addWidget(slot, int(index / SHARED_ROW_FROM), int(index % SHARED_ROW_FROM));
        } else {
            row->layout()->addWidget(slot);
        }
        connect(slot, &QPushButton::clicked, this, [this, item] { show_reward_preview(item); });
    }
    return row;
}

// A solo dungeon gets one button whose notice holds its own mechanics text. A party dungeon gets
// the general rules, plus a boss button when mechanics is not empty. The texts are captured by
// value, so a notice doesn't depend on the JSON the card was drawn from.
QWidget* activities_page::_dungeon_rules(const QJsonObject& dungeon, QWidget* card)
{
    auto* row = new QWidget(card);
    ink_panel_style::row(row, 8);
    const QString name = json::text(dungeon, "name");
    const QString mechanics = json::text(dungeon, "mechanics");
    if (!solo(dungeon) && !mechanics.isEmpty()) {
        QPushButton* boss = _make_button(QStringLiteral("首领机制"), QSize(0, RULE_HEIGHT), row);
        boss->setObjectName("BossMechanics");
        INK::secondary(boss);
        connect(boss, &QPushButton::clicked, this,
                [this, name, mechanics] { _open_notice(name + QStringLiteral(" · 首领机制"), mechanics); });
    }
    QPushButton* rules = _make_button(QStringLiteral("规则说明"), QSize(0, RULE_HEIGHT), row);
    rules->setObjectName("DungeonRules");
    INK::secondary(rules);
    if (solo(dungeon)) {
        connect(rules, &QPushButton::clicked, this,
                [this, name, mechanics] { _open_notice(name + QStringLiteral(" · 规则"), mechanics); });
        return row;
    }
    // The fallbacks are 3 runs a day, 10 points a clear and 1000 points a week; at those values
    // 100 assist clears reach the weekly limit.
    const QString body = QStringLiteral(
                             "每日%1次奖励机会，进入时消耗，单人与组队共用；北京时间每日零点恢复。\n"
                             "次数用完仍可进入助战：没有掉落和通关奖励，通关获得%2助战积分，每周最多%3点。\n"
                             "组队由队长发起，全体队员需在线并在同一地图；每人按自己的次数分别结算。\n"
                             "掉落归附近存活的队员各自所有，背包满时通过邮件保管。")
                             .arg(QString::number(json::integer(dungeon, "daily_limit", 3)),
                                  QString::number(json::integer(dungeon, "assist_per_clear", 10)),
                                  QString::number(json::integer(dungeon, "assist_limit", 1000)));
    connect(rules, &QPushButton::clicked, this, [this, body] { _open_notice(QStringLiteral("副本规则"), body); });
    return row;
}

void activities_page::_add_dungeon_entries(const QJsonObject& dungeon, QWidget* card)
{
    // Reaching the minimum is enough: a minimum of 5 locks stage 4 and opens stage 5.
    const bool locked = json::integer(state()->cultivation, "stage") < json::integer(dungeon, "minimum_realm");
    // Runs left change the captions and not whether the buttons work, because a dungeon can still
    // be entered without rewards once they are used up.
    const bool rewarded = json::integer(dungeon, "daily_remaining") > 0;
    auto* row = new QWidget(card);
    ink_panel_style::row(row, 10);
    QPushButton* alone = _make_button(QString(), QSize(0, BUTTON_HEIGHT), row);
    alone->setObjectName("SoloEnter");
    INK::secondary(alone);
    QPushButton* party =
        _make_button(rewarded ? QStringLiteral("组队进入") : QStringLiteral("组队助战"), QSize(0, BUTTON_HEIGHT), row);
    party->setObjectName("PartyEnter");
    INK::primary(party);
    if (solo(dungeon)) {
        alone->setText(rewarded ? QStringLiteral("进入挑战") : QStringLiteral("进入（无奖励）"));
        // Hidden rather than left out, so the enabling and connections below treat both buttons
        // alike.
        party->hide();
    } else {
        alone->setText(rewarded ? QStringLiteral("单人进入") : QStringLiteral("单人助战"));
        alone->setToolTip(QStringLiteral("首领较强，建议组队挑战"));
    }
    alone->setEnabled(!locked);
    party->setEnabled(!locked);
    card->layout()->addWidget(row);
    const QString id = json::text(dungeon, "id");
    // The id is copied because the press comes after this method has returned, and state() is
    // tested at that moment. The request carries the dungeon id as map_id and the party choice as
    // enabled.
    const auto enter = [this, id](bool with_party) {
        if (state()) {
            Q_EMIT state()->social_requested(
                QJsonObject{{"type", "dungeon_enter"}, {"map_id", id}, {"enabled", with_party}});
        }
    };
    connect(alone, &QPushButton::clicked, this, [enter] { enter(false); });
    connect(party, &QPushButton::clicked, this, [enter] { enter(true); });
    if (locked) {
        QLabel* note =
            INK::label(QStringLiteral("达到%1后开放").arg(json::text(dungeon, "recommended")), 18, LOCKED_NOTE);
        note->setObjectName("LockedNote");
        card->layout()->addWidget(note);
    }
}
