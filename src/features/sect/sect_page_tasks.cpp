// The commissions tab of the sect page and its gear picker.
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_equipment_quality.h"
#include "data/game_icon_paths.h"
#include "features/sect/sect_page.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/item_icon.h"
#include "ui/kit/picture_square.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

constexpr int DELIVERY_ICON_SIDE = 40;
constexpr int GEAR_ICON_SIDE = 48;
constexpr int COMPACT_TASK_BUTTON_WIDTH = 150;
constexpr int TASK_BUTTON_WIDTH = 170;
constexpr int HAND_IN_WIDTH = 100;
constexpr int ROW_GAP = 8;

// A commission may carry the whole item or just its id. The second form is wrapped in an object
// with that one key, so the icon and name lookups can treat both alike.
QJsonObject delivered_item(const QJsonObject& commission)
{
    return commission.value("item").isObject() ? commission.value("item").toObject()
                                               : QJsonObject{{"id", json::text(commission, "item_id")}};
}

// The item's name, else the icon table's, else a word: an item id is never shown as its name.
QString delivered_name(const QJsonObject& item)
{
    const QString id = json::text(item, "id");
    const QString named = json::text(item, "name", GameIconPaths::name(QStringLiteral("items"), id));
    return named.isEmpty() ? QStringLiteral("委托物品") : named;
}

// A rank with no entry in the table is shown under the name of rank 1. This affects the wording
// alone: eligible_gear compares the raw min_rank.
QString gear_rank_name(const QJsonObject& commission)
{
    return sect_page::GEAR_RANKS.value(checked_number::to_int(json::integer(commission, "min_rank")),
                                       sect_page::GEAR_RANKS.value(1));
}

// An upgrade of 3 adds " +3" to the name; zero or less adds nothing.
QString piece_title(const QJsonObject& piece)
{
    const qint64 upgrade = json::integer(piece, "upgrade");
    return json::text(piece, "name", QStringLiteral("装备")) +
           (upgrade > 0 ? QStringLiteral(" +%1").arg(upgrade) : QString());
}

}  // namespace

// Words the progress by kind: items held against items needed, a gear requirement, or a plain
// counter for the other kinds. The count is raised to at least 1, so a zero from the server never
// reads as "0 / 0".
QString sect_page::task_progress_line(const QJsonObject& commission)
{
    const QString kind = json::text(commission, "kind");
    const qint64 count = std::max<qint64>(1, json::integer(commission, "count", 1));
    const qint64 progress = json::integer(commission, "progress");
    if (kind == QLatin1String("deliver")) {
        const QJsonObject item = delivered_item(commission);
        // A quality number without a name in the table gives an empty string, and the bracketed
        // requirement is then left out.
        const QString quality = PILL_QUALITIES.value(checked_number::to_int(json::integer(commission, "min_quality")));
        return QStringLiteral("%1%2\u3000背包持有 %3 / 需要 %4")
            .arg(delivered_name(item),
                 quality.isEmpty() ? QString() : QStringLiteral("（%1及以上）").arg(quality), QString::number(progress),
                 QString::number(count));
    }
    if (kind == QLatin1String("gear")) {
        return QStringLiteral("上交一件符合要求的装备（%1及以上 · 穿戴境界不低于%2）")
            .arg(gear_rank_name(commission),
                 GameEquipmentQuality::realm_name(checked_number::to_int(json::integer(commission, "min_realm"))));
    }
    // The plain counter stops at its goal: progress 7 of 5 reads 5 / 5. The delivery line above
    // does not cap it, because there the figure is what the bag holds, and 7 against 5 is worth
    // seeing.
    return QStringLiteral("进度 %1 / %2").arg(QString::number(std::min(progress, count)), QString::number(count));
}

void sect_page::_render_tasks(QWidget* section)
{
    _text(QStringLiteral("今日委托（每日 0 点刷新）· 任务堂等级越高委托越多、奖励越高"), 18, MUTED, section);
    const QJsonArray tasks = json::array(_detail, "tasks");
    if (tasks.isEmpty()) {
        _text(QStringLiteral("今日暂无委托"), 20, MUTED, section);
        return;
    }
    for (const QJsonValue& value : tasks) {
        _task_card(section, value.toObject());
    }
}

// Stacks the name, an optional description, the progress line and a foot with the reward and
// button. The progress label is made without a parent since its place depends on the kind: beside
// the item's icon for a delivery, directly in the card otherwise.
void sect_page::_task_card(QWidget* section, const QJsonObject& commission)
{
    QWidget* card = _card(section);
    _text(json::text(commission, "name"), 22, GOLD, card);
    const QString description = json::text(commission, "description");
    if (!description.isEmpty()) {
        _text(description, 18, QColor(0xea, 0xdf, 0xc6), card);
    }
    // Finished commissions stay lit as well as claimable ones, so the colour means "goal reached"
    // and not "can be claimed".
    const bool lit = json::boolean(commission, "ready") || json::boolean(commission, "done");
    QLabel* progress = _text(task_progress_line(commission), 18, lit ? ONLINE : MUTED);
    progress->setObjectName("TaskProgress");
    if (json::text(commission, "kind") == QLatin1String("deliver")) {
        auto* row = new QWidget(card);
        ink_panel_style::row(row, ROW_GAP)
            ->addWidget(picture_square::make(item_icon::texture_for(delivered_item(commission)), DELIVERY_ICON_SIDE));
        row->layout()->addWidget(progress);
        card->layout()->addWidget(row);
    } else {
        progress->setParent(card);
        card->layout()->addWidget(progress);
    }
    auto* foot = new QWidget(card);
    QHBoxLayout* foot_row = ink_panel_style::row(foot, ROW_GAP);
    // The stretch of 1 gives the reward text the spare width and so keeps the button at the right
    // edge.
    foot_row->addWidget(_text(QStringLiteral("贡献 +%1 · 灵石 +%2")
                                  .arg(QString::number(json::integer(commission, "contribution")),
                                       QString::number(json::integer(commission, "spirit"))),
                              19, GOLD),
                        1);
    foot_row->addWidget(_task_button(commission, foot));
    card->layout()->addWidget(foot);
}

// The order of the tests matters. Done comes first, so a finished commission of any kind gets a
// dead button. Gear comes before ready because it needs a piece to be chosen: its button opens the
// picker even when the ready flag is false. What remains is claimed directly when ready and is
// disabled otherwise.
QPushButton* sect_page::_task_button(const QJsonObject& commission, QWidget* parent)
{
    QPushButton* button = _button({}, parent);
    button->setObjectName("TaskButton");
    button->setFixedWidth(_compact ? COMPACT_TASK_BUTTON_WIDTH : TASK_BUTTON_WIDTH);
    const QString id = json::text(commission, "id");
    if (json::boolean(commission, "done")) {
        button->setText(QStringLiteral("已完成"));
        button->setEnabled(false);
    } else if (json::text(commission, "kind") == QLatin1String("gear")) {
        button->setText(QStringLiteral("选择装备"));
        connect(button, &QPushButton::clicked, this, [this, commission] { open_gear_picker(commission); });
    } else if (json::boolean(commission, "ready")) {
        button->setText(QStringLiteral("完成委托"));
        // The claim needs nothing but the commission's id, so that alone is captured. A gear claim
        // uses the same kind but adds an item_id, see _gear_row.
        connect(button, &QPushButton::clicked, this, [this, id] { act({{"kind", "task_claim"}, {"target_id", id}}); });
    } else {
        button->setText(QStringLiteral("未达成"));
        button->setEnabled(false);
    }
    return button;
}

// Lists the bag's equipment that can be handed in for this commission, weakest first. Without a
// player state the list is empty, which the picker shows as having no suitable piece.
QList<QJsonObject> sect_page::eligible_gear(const QJsonObject& commission) const
{
    if (!state()) {
        return {};
    }
    // An equipment slot may hold a full object or a bare id, so both forms are reduced to an id.
    // Empty slots give an empty id and are skipped.
    QSet<QString> worn;
    for (const QJsonValue& value : state()->equipment) {
        const QString id = value.isObject() ? json::text(value.toObject(), "id") : json::to_text(value);
        if (!id.isEmpty()) {
            worn.insert(id);
        }
    }
    const qint64 min_rank = json::integer(commission, "min_rank");
    const qint64 min_realm = json::integer(commission, "min_realm");
    QList<QJsonObject> pieces;
    // A value that is not an array turns into an empty one, so a snapshot without items yields no
    // pieces.
    const QJsonValue items = state()->game.value(QStringLiteral("items"));
    for (const QJsonValue& value : items.toArray()) {
        const QJsonObject piece = value.toObject();
        const QString id = json::text(piece, "id");
        // A piece is ruled out if either its own equipped flag or the worn set says it is in use,
        // so one of the two is enough to protect it. It also needs an id, because the claim names
        // the piece by it. Both limits are inclusive: a min_rank of 3 accepts rank 3.
        if (json::text(piece, "kind") == QLatin1String("equipment") && !id.isEmpty() &&
            !json::boolean(piece, "equipped") && !worn.contains(id) && !json::boolean(piece, "locked") &&
            json::integer(piece, "rank") >= min_rank && json::integer(piece, "required_realm") >= min_realm) {
            pieces.append(piece);
        }
    }
    // Sorts by rank, then required realm, then id, so the pieces that cost least to give up come
    // first: rank and realm (3, 1), (2, 5), (2, 1) become (2, 1), (2, 5), (3, 1). The id settles
    // ties, since std::sort does not keep the order of equal elements.
    std::sort(pieces.begin(), pieces.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const auto key = [](const QJsonObject& piece) {
            return std::tuple(json::integer(piece, "rank"), json::integer(piece, "required_realm"),
                              json::text(piece, "id"));
        };
        return key(a) < key(b);
    });
    return pieces;
}

// The list is taken once when the dialog opens and does not follow later changes to the bag. The
// requirement is written out before the empty check, so a player with no match still sees what is
// asked for.
void sect_page::open_gear_picker(const QJsonObject& commission)
{
    const QList<QJsonObject> pieces = eligible_gear(commission);
    QWidget* body = _open_dialog(QStringLiteral("选择上交装备"));
    _text(QStringLiteral("%1：%2及以上、穿戴境界不低于%3，且未穿戴、未锁定。")
              .arg(json::text(commission, "name"), gear_rank_name(commission),
                   GameEquipmentQuality::realm_name(checked_number::to_int(json::integer(commission, "min_realm")))),
          18, MUTED, body);
    if (pieces.isEmpty()) {
        _text(QStringLiteral("背包里没有符合要求的装备"), 20, WARN, body);
        return;
    }
    for (const QJsonObject& piece : pieces) {
        _gear_row(body, commission, piece);
    }
}

// One row of the picker: icon, title over required realm, and the button. The title is built once
// and used again in the question, so the player confirms the piece under the same name and upgrade
// as in the list.
void sect_page::_gear_row(QWidget* body, const QJsonObject& commission, const QJsonObject& piece)
{
    auto* row = new QWidget(body);
    row->setObjectName("GearRow");
    QHBoxLayout* line = ink_panel_style::row(row, ROW_GAP);
    line->addWidget(picture_square::make(item_icon::texture_for(piece), GEAR_ICON_SIDE));
    auto* words = new QWidget(row);
    ink_panel_style::column(words, 2);
    const QString title = piece_title(piece);
    _line(title, 19, GameEquipmentQuality::color_for(checked_number::to_int(json::integer(piece, "rank", 1))), words);
    _line(QStringLiteral("穿戴境界 %1")
              .arg(GameEquipmentQuality::realm_name(checked_number::to_int(json::integer(piece, "required_realm")))),
          16, MUTED, words);
    line->addWidget(words, 1);
    QPushButton* hand_in = _button(QStringLiteral("上交"), row);
    hand_in->setObjectName("HandIn");
    hand_in->setFixedWidth(HAND_IN_WIDTH);
    const QString name = json::text(commission, "name");
    // The payload is fixed while the row is built and captured by value, so the click refers to
    // the piece shown in this row even after the picker's local list is gone.
    const QJsonObject payload{
        {"kind", "task_claim"}, {"target_id", json::text(commission, "id")}, {"item_id", json::text(piece, "id")}};
    // The click passes the payload to confirm and not straight to act, because a piece handed in
    // is not returned.
    connect(hand_in, &QPushButton::clicked, this, [this, title, name, payload] {
        confirm(QStringLiteral("上交装备"),
                QStringLiteral("确认上交「%1」完成委托「%2」？上交后装备不会返还。").arg(title, name), payload,
                QStringLiteral("上交"));
    });
    body->layout()->addWidget(row);
}
