/*
 * Filters a list of JSON items by search text and category chip, shows the matches as slots and
 * keeps one of them chosen. A change of source, text or chip runs _refresh(), which works out the
 * matches, then the choice, then the grid and the hint, each step reading the ones before. Changes
 * made by the user raise picked(), while set_source() does not, so its caller has to read the new
 * choice itself.
 */
#include "features/admin/gm_item_picker.h"

#include "core/json_helpers.h"
#include "ui/kit/game_menu_item_slot.h"
#include "data/game_equipment_quality.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Chip captions and the category each admits (0: all); chests share the consumables chip.
const QList<std::pair<QString, int>> CHIPS = {{"全部", 0}, {"装备", 1}, {"材料", 2}, {"消耗/宝箱", 3}};

}  // namespace

gm_item_picker::gm_item_picker(bool category_chips, bool show_counts, const QString& empty_text, QWidget* parent)
    : QWidget(parent), _show_counts(show_counts), _empty_text(empty_text)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _search = new QLineEdit(this);
    _search->setObjectName("gm_item_search");
    _search->setPlaceholderText("搜索道具名称");
    // The signal follows the refresh, so a listener already reads the new matches and choice.
    connect(_search, &QLineEdit::textChanged, this, [this] {
        _refresh();
        Q_EMIT picked();
    });
    column->addWidget(_search);
    if (category_chips) {
        auto* row = new QHBoxLayout();
        for (int index = 0; index < CHIPS.size(); ++index) {
            auto* chip = new QPushButton(CHIPS[index].first, this);
            chip->setCheckable(true);
            chip->setChecked(index == 0);
            // clicked is not raised by setChecked(), so _choose_chip can set the marks without
            // calling itself again.
            connect(chip, &QPushButton::clicked, this, [this, index] { _choose_chip(index); });
            _chips.append(chip);
            row->addWidget(chip);
        }
        column->addLayout(row);
    }
    _grid = new QWidget(this);
    _grid_layout = new QGridLayout(_grid);
    _grid_layout->setContentsMargins(0, 0, 0, 0);
    _grid_layout->setSpacing(6);
    _grid_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(_grid);
    _hint = new QLabel(this);
    _hint->setObjectName("gm_item_hint");
    // Item names come from data and are shown literally, not read as markup.
    _hint->setTextFormat(Qt::PlainText);
    _hint->setWordWrap(true);
    column->addWidget(_hint);
    // Has to come last: it uses the search input, the grid layout and the hint created above.
    _refresh();
}

void gm_item_picker::set_source(const QJsonArray& items, const QString& empty_text)
{
    _source = items;
    _empty_text = empty_text;
    _refresh();
}

QString gm_item_picker::chosen_id() const
{
    return json::text(_chosen, "id");
}

QList<GameMenuItemSlot*> gm_item_picker::slots_shown() const
{
    return _grid->findChildren<GameMenuItemSlot*>(Qt::FindDirectChildrenOnly);
}

void gm_item_picker::_choose_chip(int chip)
{
    _chip = chip;
    for (int index = 0; index < _chips.size(); ++index) {
        // A checkable button flips itself when clicked; setting every chip again keeps exactly one
        // marked, even when the marked chip is pressed once more.
        _chips[index]->setChecked(index == chip);
    }
    _refresh();
    Q_EMIT picked();
}

bool gm_item_picker::_passes(const QJsonObject& item) const
{
    const int wanted = CHIPS[_chip].second;
    const qint64 category = json::integer(item, "category");
    // The chip with 3 also admits category 0, so an item of category 0 appears under that chip and
    // under the first one, but not under 1 or 2.
    if (wanted != 0 && category != wanted && !(wanted == 3 && category == 0)) {
        return false;
    }
    // A search of blanks only admits everything; otherwise a part of the name or of the id is
    // enough, whatever its case.
    const QString needle = _search->text().trimmed();
    return needle.isEmpty() || json::text(item, "name").contains(needle, Qt::CaseInsensitive) ||
           json::text(item, "id").contains(needle, Qt::CaseInsensitive);
}

void gm_item_picker::_refresh()
{
    _matches.clear();
    for (const QJsonValue& value : _source) {
        if (value.isObject() && _passes(value.toObject())) {
            _matches.append(value.toObject());
        }
    }
    // The choice survives as long as its id is among the matches; otherwise the first match takes
    // over. Typing a search can therefore change the choice without a click on a slot.
    const QString id = chosen_id();
    const bool still_there = std::any_of(_matches.begin(), _matches.end(),
                                         [&](const QJsonObject& item) { return json::text(item, "id") == id; });
    if (_matches.isEmpty()) {
        _chosen = {};
    } else if (_chosen.isEmpty() || !still_there) {
        _chosen = _matches.first();
    }
    _rebuild_grid();
    _update_hint();
}

void gm_item_picker::_rebuild_grid()
{
    // The old slots are deleted at once, so this must not run from a slot's own click; _press_slot
    // only moves the mark for that reason.
    qDeleteAll(slots_shown());
    for (int index = 0; index < std::min<int>(_matches.size(), SHOWN_LIMIT); ++index) {
        auto* slot = new GameMenuItemSlot(_grid);
        slot->set_minimum_side(SLOT_SIDE);
        slot->set_show_stack_count(_show_counts);
        slot->setFixedSize(SLOT_SIDE, SLOT_SIDE);
        // Rows fill from the left: index 9 lands in row 1, column 2, and 42 slots make six rows.
        _grid_layout->addWidget(slot, index / COLUMNS, index % COLUMNS);
        slot->apply_item(_matches[index]);
        // Tooltips read text that looks like markup as rich text, so the description is escaped.
        slot->setToolTip(_description(_matches[index]).toHtmlEscaped());
        // A choice kept from before may lie beyond the first 42 matches; then no slot is marked
        // and only the hint names it.
        slot->setChecked(json::text(_matches[index], "id") == chosen_id());
        connect(slot, &QPushButton::clicked, this, [this, slot] { _press_slot(slot); });
    }
}

void gm_item_picker::_press_slot(GameMenuItemSlot* slot)
{
    for (const QJsonObject& item : std::as_const(_matches)) {
        if (json::text(item, "id") == slot->item_id()) {
            _chosen = item;
        }
    }
    // Marks the pressed slot again as well, since clicking the chosen slot would have switched it
    // off.
    for (GameMenuItemSlot* other : slots_shown()) {
        other->setChecked(other == slot);
    }
    _update_hint();
    Q_EMIT picked();
}

QString gm_item_picker::_description(const QJsonObject& item) const
{
    const QString bound = json::boolean(item, "bound") ? QStringLiteral("·绑定") : QString();
    const QString held = _show_counts ? QString(" · 持有%1").arg(json::integer(item, "count")) : QString();
    return QString("%1 · %2%3%4").arg(json::text(item, "name"), GameEquipmentQuality::grade_name(item), bound, held);
}

void gm_item_picker::_update_hint()
{
    // An empty source and a filter without matches get different texts. Past both checks _refresh
    // has made sure that _chosen holds an entry.
    if (_source.isEmpty()) {
        _hint->setText(_empty_text);
        return;
    }
    if (_matches.isEmpty()) {
        _hint->setText("没有找到匹配的道具");
        return;
    }
    const QString bound = json::boolean(_chosen, "bound") ? QStringLiteral(" · 绑定") : QString();
    const QString held = _show_counts ? QString(" · 持有%1").arg(json::integer(_chosen, "count")) : QString();
    // With 42 matches only the total is shown, from 43 on the notice too. The 42 in the text is
    // written out, so it has to change together with SHOWN_LIMIT.
    const QString total = _matches.size() > SHOWN_LIMIT
                              ? QString("共 %1 件，仅显示前 42 件，可继续输入筛选").arg(_matches.size())
                              : QString("共 %1 件").arg(_matches.size());
    _hint->setText(
        QString("已选：%1（%2%3%4）").arg(json::text(_chosen, "name"), GameEquipmentQuality::grade_name(_chosen), bound, held) +
        QStringLiteral("\u3000") + total);
}
