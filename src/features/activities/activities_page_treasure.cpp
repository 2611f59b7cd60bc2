/*
 * Shows how many of each treasure map the player holds and sends a locate request when one is
 * used. The counts taken when the card is built are the baseline that _watch_treasure compares
 * with later, so a redraw follows a changed number and not every update. While the page is hidden
 * or deactivated, the change is just noted in a flag.
 */
#include "core/checked_number.h"
#include "data/bound_items.h"
#include "features/activities/activities_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "ui/kit/ink_panel_style.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

// The daily treasure card and the watch that keeps its counts current.

using INK = ink_panel_style;

namespace {

constexpr int ICON_SIDE = 52;

}  // namespace

// An entry matches by either id, after bound_items::unbound, and is counted once even if both
// match. Stacks add up and a missing count is 1, so a stack of 3 and one without a count give 4.
// The result is the larger of that and carried_count, not their sum, so maps known to both sources
// are not counted twice.
qint64 activities_page::treasure_count(const QString& map_id) const
{
    if (!state()) {
        return 0;
    }
    qint64 in_bag = 0;
    for (const QJsonValue& entry : json::array(state()->inventory, "items")) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject item = entry.toObject();
        if (bound_items::unbound(json::text(item, "id")) == map_id ||
            bound_items::unbound(json::text(item, "template_id")) == map_id) {
            in_bag = checked_number::add(in_bag, json::integer(item, "count", 1));
        }
    }
    return std::max(in_bag, state()->carried_count(map_id));
}

QList<qint64> activities_page::_take_treasure_counts() const
{
    QList<qint64> counts;
    for (const TreasureMap& map : TREASURE_MAPS) {
        counts.append(treasure_count(QString::fromLatin1(map.id)));
    }
    return counts;
}

void activities_page::_add_treasure_card()
{
    // Taken before the rows are built, so the numbers shown and the baseline are the same. The
    // loop below relies on this list having the order and length of TREASURE_MAPS.
    _treasure_counts = _take_treasure_counts();
    _treasure_dirty = false;
    QWidget* card = INK::card(_list, 14);
    card->setObjectName("TreasureCard");
    auto* heading = new QWidget(card);
    QHBoxLayout* row = ink_panel_style::row(heading, 10);
    if (ResourceFs::instance().exists(TREASURE_ICON)) {
        auto* icon = new QLabel(heading);
        icon->setPixmap(QPixmap::fromImage(ResourceFs::instance().read_image(TREASURE_ICON))
                            .scaled(ICON_SIDE, ICON_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon);
    }
    QLabel* title = INK::label(QStringLiteral("宝图寻宝"), 28, INK::GOLD);
    title->setWordWrap(false);
    row->addWidget(title, 1);
    row->addWidget(INK::chip(QStringLiteral("首领掉落")));
    card->layout()->addWidget(heading);
    card->layout()->addWidget(
        INK::label(QStringLiteral("野外首领、副本首领有概率掉落。使用后标出藏宝点，前往挖掘可得宝箱、上古秘藏，或惊动宝"
                                  "藏守卫（首刀、最后一击、输出前三有奖励）。"),
                   18, INK::MUTED));
    for (qsizetype i = 0; i < qsizetype(TREASURE_MAPS.size()); ++i) {
        card->layout()->addWidget(_treasure_row(TREASURE_MAPS[i], _treasure_counts[i]));
    }
}

QWidget* activities_page::_treasure_row(const TreasureMap& map, qint64 count)
{
    const QString id = QString::fromLatin1(map.id);
    // Made without a parent; the caller's addWidget takes it over.
    auto* line = new QWidget;
    QHBoxLayout* row = ink_panel_style::row(line, 10);
    QWidget* stat = INK::stat(QStringLiteral("×%1").arg(count), QString::fromUtf8(map.name), 24);
    stat->setObjectName("TreasureCount_" + id);
    row->addWidget(stat, 1);
    QPushButton* seek = _make_button(count > 0 ? QStringLiteral("寻宝") : QStringLiteral("暂无宝图"), QSize(200, 64));
    seek->setObjectName("TreasureSeek_" + id);
    // A fixed width keeps the rows aligned whichever caption a button has.
    seek->setFixedWidth(200);
    INK::primary(seek);
    seek->setEnabled(count > 0);
    row->addWidget(seek);
    connect(seek, &QPushButton::clicked, this, [this, id] { _seek_treasure(id); });
    return line;
}

// Counted again at the press: the bag may have changed since the card was drawn.
void activities_page::_seek_treasure(const QString& map_id)
{
    // This also covers a missing state(), which counts as 0, so the emit below has one to use.
    if (treasure_count(map_id) <= 0) {
        return;
    }
    Q_EMIT state()->social_requested(QJsonObject{{"type", "treasure_locate"}, {"ability", map_id}});
    _request_page(QStringLiteral("world"));
}

void activities_page::_watch_treasure()
{
    // The card belongs to the daily category, so on other tabs and categories there is nothing to
    // refresh.
    if (!_built || !state() || _dungeon_tab || _arena_tab || _category != DAILY) {
        return;
    }
    if (_take_treasure_counts() == _treasure_counts) {
        return;
    }
    if (isVisible() && !deactivated()) {
        _select_category(_category);
    } else {
        // The stored counts stay as drawn; _add_treasure_card renews them and clears the flag.
        _treasure_dirty = true;
    }
}
