/*
 * Builds the combat page's controls and converts both pages between widgets and JSON values. Each
 * builder registers its widget in a map under the record key it edits, and _control_values() and
 * _apply() walk those maps, so a control added through a builder is read and loaded without
 * further code. Potions differ: their order lives in _potions, and a fixed set of rows only
 * displays it. Edits made by hand reach _refresh_status(), while loading blocks the widgets'
 * signals. The loot page takes an early branch in both conversions and leaves the work to _editor.
 */
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/potion_catalog.h"
#include "features/settings/automation_record.h"
#include "features/settings/automation_settings.h"
#include "features/settings/loot_rule_editor.h"
#include "features/settings/settings_style.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/item_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int ICON_SIZE = 40;
constexpr int PLACE_WIDTH = 36;

// Expects a percentage, already multiplied by the step. Zero has its own text only for mana, and a
// key other than potion_hp_below gets the mana wording.
QString slider_text(const QString& key, int value)
{
    if (key == "potion_mp_below" && value == 0) {
        return QStringLiteral("法力：不自动服用回蓝药（滑到 0）");
    }
    return (key == "potion_hp_below" ? QStringLiteral("气血低于 %1% 时自动服用回血药")
                                     : QStringLiteral("法力低于 %1% 时自动服用回蓝药"))
        .arg(value);
}

}  // namespace

// The key strings end up unchanged as fields of the values object, so renaming one changes what
// the page reads and writes. Entry values count in the same way: radius carries numbers, priority
// carries strings.
void automation_settings::_build_combat(QVBoxLayout* column)
{
    _add_switch(column, "attack_players", QStringLiteral("自由模式优先攻击附近玩家"));
    _add_switch(column, "attack_red", QStringLiteral("主动攻击附近红名玩家"));
    _add_list(column, "priority", QStringLiteral("同类目标优先级"),
              {{"nearest", QStringLiteral("最近距离")},
               {"lowest_health", QStringLiteral("剩余生命最低")},
               {"boss", QStringLiteral("首领优先")}});
    _add_list(column, "radius", QStringLiteral("自动索敌范围"),
              {{150, QStringLiteral("近距离 150")},
               {350, QStringLiteral("中距离 350")},
               {700, QStringLiteral("远距离 700")}});
    _add_switch(column, "disable_skills", QStringLiteral("挂机仅普攻（关闭自动技能）"));
    column->addWidget(settings_style::note(
        QStringLiteral("玩家优先规则仅在挂机时生效。未开启玩家攻击选项时只主动寻找怪物；手动选中与正当还击仍可战斗。"
                       "安全区、队友及练气四层门槛始终有效。"),
        this));
    _add_switch(column, "auto_potion", QStringLiteral("自动用药（交战中自动服用恢复药）"));
    _add_slider(column, "potion_hp_below", automation_record::HP_MIN, automation_record::HP_MAX);
    _add_slider(column, "potion_mp_below", 0, automation_record::MP_MAX);
    _build_potions(column);
    column->addWidget(settings_style::note(
        QStringLiteral("回血药、回蓝药各自共用10秒冷却；竞技场、渡劫试炼与炼丹中不能服用。"), this));
}

void automation_settings::_add_switch(QVBoxLayout* column, const QString& key, const QString& caption)
{
    QCheckBox* toggle = settings_style::toggle(caption, this);
    toggle->setObjectName("Automation_" + key);
    connect(toggle, &QCheckBox::toggled, this, &automation_settings::_refresh_status);
    _switches.insert(key, toggle);
    column->addWidget(toggle);
}

void automation_settings::_add_list(QVBoxLayout* column, const QString& key, const QString& caption,
                                    const QList<QPair<QJsonValue, QString>>& entries)
{
    column->addWidget(settings_style::text(caption, this));
    auto* list = new QComboBox(this);
    list->setObjectName("Automation_" + key);
    for (const auto& [value, text] : entries) {
        list->addItem(text, value.toVariant());
    }
    // Connected only after the entries are in: the first item added to an empty QComboBox moves
    // its index from -1 to 0 and emits currentIndexChanged, which would run _refresh_status()
    // while the page is still being built.
    connect(list, &QComboBox::currentIndexChanged, this, &automation_settings::_refresh_status);
    _lists.insert(key, list);
    column->addWidget(list);
}

void automation_settings::_add_slider(QVBoxLayout* column, const QString& key, int low, int high)
{
    // The slider moves in whole steps, so every position it can take is a value the server accepts.
    auto* caption = settings_style::text(QString(), this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName("Automation_" + key);
    // The slider counts steps, not percent: both ends are divided here and readers multiply back.
    // If the step were 5, a range of 20 to 80 would become positions 4 to 16. Ends need to be
    // multiples of the step, or the integer division shifts them.
    slider->setRange(low / automation_record::POTION_STEP, high / automation_record::POTION_STEP);
    slider->setPageStep(1);
    // Both maps must be filled before the first refresh, because _refresh_slider_caption()
    // dereferences whatever it finds under the key.
    _sliders.insert(key, slider);
    _slider_captions.insert(key, caption);
    connect(slider, &QSlider::valueChanged, this, [this, key] {
        _refresh_slider_caption(key);
        _refresh_status();
    });
    column->addWidget(caption);
    column->addWidget(slider);
    _refresh_slider_caption(key);
}

void automation_settings::_refresh_slider_caption(const QString& key)
{
    _slider_captions.value(key)->setText(
        slider_text(key, _sliders.value(key)->value() * automation_record::POTION_STEP));
}

void automation_settings::_build_potions(QVBoxLayout* column)
{
    column->addWidget(settings_style::note(
        QStringLiteral("恢复药优先顺序（横屏回血 / 回蓝键与自动用药都按此顺序，服用背包里有的第一种）"), this));
    // An empty priority list yields the starting groups, whose sizes fix the number of rows per
    // family. _refresh_potions() rewrites these rows and adds none.
    _potions = potion_catalog::priority_groups(QJsonArray());
    for (const QString& family : potion_catalog::GROUPS) {
        QLabel* heading = settings_style::heading(
            QStringLiteral("%1（从上到下依次服用）").arg(potion_catalog::GROUP_NAMES.value(family)), this);
        column->addWidget(heading);
        QList<PotionRow>& rows = _potion_rows[family];
        const int count = static_cast<int>(_potions.value(family).size());
        for (int index = 0; index < count; ++index) {
            auto* line = new QHBoxLayout();
            PotionRow row;
            row.place = settings_style::text(QString(), this);
            row.place->setFixedWidth(PLACE_WIDTH);
            row.icon = new QLabel(this);
            row.icon->setFixedSize(ICON_SIZE, ICON_SIZE);
            row.name = settings_style::text(QString(), this);
            row.count = settings_style::text(QString(), this);
            // The label owns the effect. _refresh_potions() gets it back with a static_cast, so it
            // has to stay a QGraphicsOpacityEffect.
            row.count->setGraphicsEffect(new QGraphicsOpacityEffect(row.count));
            row.up = settings_style::button(QStringLiteral("上移"), this);
            row.down = settings_style::button(QStringLiteral("下移"), this);
            row.up->setObjectName(QStringLiteral("PotionUp_%1_%2").arg(family, QString::number(index)));
            row.down->setObjectName(QStringLiteral("PotionDown_%1_%2").arg(family, QString::number(index)));
            // The lambdas capture the row position, not a potion id, so after a swap the same
            // button acts on whichever potion now sits in that row.
            connect(row.up, &QPushButton::clicked, this, [this, family, index] { move_potion(family, index, -1); });
            connect(row.down, &QPushButton::clicked, this, [this, family, index] { move_potion(family, index, 1); });
            line->addWidget(row.place);
            line->addWidget(row.icon);
            line->addWidget(row.name, 1);
            line->addWidget(row.count);
            line->addWidget(row.up);
            line->addWidget(row.down);
            column->addLayout(line);
            rows.append(row);
        }
    }
    _refresh_potions();
}

// With the order A, B, C, index 2 and step -1 give A, C, B. An index or target outside the list
// swaps nothing, yet the rows and the status are refreshed all the same.
void automation_settings::move_potion(const QString& family, int index, int step)
{
    QStringList& order = _potions[family];
    const int target = index + step;
    if (index >= 0 && index < order.size() && target >= 0 && target < order.size()) {
        order.swapItemsAt(index, target);
    }
    _refresh_potions();
    _refresh_status();
}

// Joins the families into one list, health first, before priority_wire() shapes it. _apply()
// splits the stored list again through priority_groups().
QStringList automation_settings::potion_order() const
{
    return potion_catalog::priority_wire(QJsonArray::fromStringList(_potions.value("hp") + _potions.value("mp")));
}

// Uses the state's own count once carried_revision is above 0. Until then it sums the inventory
// entries with this id, since one potion may fill several: entries of 3 and 4 give 7, and no match
// gives 0.
qint64 automation_settings::_carried(const QString& id) const
{
    if (_state->carried_revision > 0) {
        return _state->carried_count(id);
    }
    qint64 total = 0;
    for (const QJsonValue& entry : json::array(_state->inventory, "items")) {
        if (json::text(entry.toObject(), "id") == id) {
            total = checked_number::add(total, json::integer(entry.toObject(), "count"));
        }
    }
    return total;
}

void automation_settings::_refresh_potions()
{
    for (auto it = _potion_rows.begin(); it != _potion_rows.end(); ++it) {
        const QStringList& order = _potions.value(it.key());
        for (int index = 0; index < it.value().size(); ++index) {
            const PotionRow& row = it.value().at(index);
            // QStringList::value() returns an empty id past the end, so an order shorter than its
            // rows does not assert.
            const QString id = order.value(index);
            const qint64 carried = _carried(id);
            row.place->setText(QStringLiteral("%1.").arg(index + 1));
            // Potions without a picture of their own draw the pill shape.
            const QPixmap picture = item_icon::texture_for(
                {{"id", id}, {"kind", "pill"}}, GameIconLibrary::texture("items", potion_catalog::base_of(id)));
            row.icon->setPixmap(picture.scaled(ICON_SIZE, ICON_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            row.name->setText(potion_catalog::display_name(id));
            row.count->setText(QStringLiteral("持有 %1").arg(carried));
            static_cast<QGraphicsOpacityEffect*>(row.count->graphicsEffect())->setOpacity(carried == 0 ? 0.5 : 1.0);
            row.up->setEnabled(index > 0);
            row.down->setEnabled(index + 1 < it.value().size());
        }
    }
}

QJsonObject automation_settings::_control_values() const
{
    if (_loot_page) {
        return _editor->serialize();
    }
    QJsonObject values;
    for (auto it = _switches.begin(); it != _switches.end(); ++it) {
        values.insert(it.key(), it.value()->isChecked());
    }
    for (auto it = _lists.begin(); it != _lists.end(); ++it) {
        values.insert(it.key(), QJsonValue::fromVariant(it.value()->currentData()));
    }
    for (auto it = _sliders.begin(); it != _sliders.end(); ++it) {
        values.insert(it.key(), it.value()->value() * automation_record::POTION_STEP);
    }
    values.insert("potion_priority", QJsonArray::fromStringList(potion_order()));
    return values;
}

// Loads the controls without letting them report back: with their signals live, _refresh_status()
// would run while some controls still hold the old values.
void automation_settings::_apply(const QJsonObject& values)
{
    if (_loot_page) {
        _editor->load_settings(values);
        return;
    }
    for (auto it = _switches.begin(); it != _switches.end(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(json::boolean(values, it.key()));
    }
    for (auto it = _lists.begin(); it != _lists.end(); ++it) {
        const QString wanted = json::to_text(values.value(it.key()));
        for (int row = 0; row < it.value()->count(); ++row) {
            // Both sides are compared as text, so the type a value has after its trip through
            // QVariant does not decide the match.
            if (json::to_text(QJsonValue::fromVariant(it.value()->itemData(row))) == wanted) {
                const QSignalBlocker quiet(it.value());
                it.value()->setCurrentIndex(row);
            }
        }
    }
    for (auto it = _sliders.begin(); it != _sliders.end(); ++it) {
        const double value = json::number(values, it.key());
        const QSignalBlocker quiet(it.value());
        // Converts to steps first and clamps second, because the slider's limits are in steps too.
        // If the step were 5, a stored 40 would become position 8.
        it.value()->setValue(std::clamp(checked_number::rounded<int>(value / automation_record::POTION_STEP),
                                        it.value()->minimum(), it.value()->maximum()));
        // The blocked valueChanged handler would normally do this, so the caption is refreshed by
        // hand.
        _refresh_slider_caption(it.key());
    }
    _potions = potion_catalog::priority_groups(values.value("potion_priority"));
    _refresh_potions();
}
