/*
 * Shows running effects in a fixed set of slot widgets and reports which one was clicked.
 * update_buffs remembers the ids of all entries, fills each slot in use through _show_entry or,
 * for the last one, _show_overflow, and narrows the widget's mask to those slots. A click sends a
 * slot index, which selected_id resolves against the ids of the last update. Icons come from the
 * library or are drawn from an SVG outline, and are kept per effect id and per shape. set_scale
 * changes geometry and text sizes, not content.
 */
#include "hud/combat/combat_buff_strip.h"

#include "client/state/game_skill_loadout.h"
#include "client/world_stream/server_ticks.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/svg_picture.h"
#include "ui/text/game_outlined_label.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

struct shape_rule {
    const char* shape;
    QStringList words;
    const char* path;
};

// Outline drawings on a 24 x 24 grid, tried in this order.
const QList<shape_rule>& shape_rules()
{
    static const QList<shape_rule> rules{
        {"wind", {"haste", "speed"}, "M3 8H16C19 8 19 3 17 2M2 12H20M4 16H15C18 16 18 21 16 22"},
        {"flame",
         {"burn", "fire"},
         "M12 2C17 7 19 11 19 15C19 19 16 22 12 22C8 22 5 19 5 15C5 11 8 8 12 2ZM12 2L12 13L15 8M6 11Q7 13 9 13"},
        {"drop", {"bleed", "poison"}, "M12 2L19 16A7 7 0 0 1 5 16ZM8 16Q9 19 12 20"},
        {"shield", {"shield", "guard", "armor"}, "M12 2L3 6V13Q5 19 12 22Q19 19 21 13V6ZM12 5V18"},
        {"snow", {"slow", "frost", "freeze"}, "M12 2V22M3 7L21 17M3 17L21 7M8 4L12 8L16 4M8 20L12 16L16 20"},
        {"seal", {"stun", "silence"}, "M6 6L18 18M18 6L6 18M12 2L22 12L12 22L2 12Z"},
        {"heal", {"regen", "heal"}, "M9 3H15V9H21V15H15V21H9V15H3V9H9Z"},
    };
    return rules;
}

// For ids that match no word: fallback_shape then answers "spark", which no rule names, so
// shape_path ends here.
const char* SPARK_PATH = "M12 2L15 9L22 12L15 15L12 22L9 15L2 12L9 9Z";

QString shape_path(const QString& shape)
{
    for (const shape_rule& rule : shape_rules())
        if (shape == rule.shape) return rule.path;
    return SPARK_PATH;
}

}  // namespace

combat_buff_strip::combat_buff_strip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The slots must exist before _place_slots, which reaches for all LIMIT of them. They start
    // hidden, so the strip lets the pointer through until an update shows one.
    for (int index = 0; index < LIMIT; ++index) _slots.append(_make_slot(index));
    _place_slots();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Called with every world frame: only a new scale lays the slots out again.
void combat_buff_strip::set_scale(double scale)
{
    if (scale == _scale) return;
    _scale = scale;
    _place_slots();
}

void combat_buff_strip::_place_slots()
{
    // Side and gap are rounded before they are multiplied, as in _place_slot, so the width matches
    // the slots exactly: at scale 1.3 they are 42 and 5, the strip is 277 wide and the last slot
    // ends at 235 + 42 = 277.
    const int side = qRound(SLOT_SIDE * _scale);
    setFixedSize(LIMIT * side + (LIMIT - 1) * qRound(SLOT_GAP * _scale), side);
    for (int index = 0; index < LIMIT; ++index) _place_slot(index);
}

void combat_buff_strip::_place_slot(int index)
{
    const auto scaled = [this](int length) { return qRound(length * _scale); };
    const int side = scaled(SLOT_SIDE);
    slot_widgets& slot = _slots[index];
    slot.button->setGeometry(index * (side + scaled(SLOT_GAP)), 0, side, side);
    slot.icon->setGeometry(scaled(6), scaled(1), scaled(24), scaled(24));
    slot.timer->set_pixel_size(scaled(10));
    slot.timer->setGeometry(0, side - scaled(11), side, scaled(11));
    slot.stacks->set_pixel_size(scaled(10));
    slot.stacks->setGeometry(0, 0, side, scaled(12));
    slot.caption->set_pixel_size(scaled(18));
    slot.caption->setGeometry(0, 0, side, side);
}

combat_buff_strip::slot_widgets combat_buff_strip::_make_slot(int index)
{
    slot_widgets slot;
    slot.button = new QPushButton(this);
    slot.button->setGeometry(index * (SLOT_SIDE + SLOT_GAP), 0, SLOT_SIDE, SLOT_SIDE);
    slot.button->setFocusPolicy(Qt::NoFocus);
    slot.button->setFlat(true);
    slot.button->setStyleSheet(
        "QPushButton, QPushButton:hover, QPushButton:pressed { background: transparent; border: none; }");
    slot.icon = new QLabel(slot.button);
    slot.icon->setGeometry(6, 1, 24, 24);
    slot.icon->setScaledContents(true);
    slot.icon->setAlignment(Qt::AlignCenter);
    const auto outlined = [&slot](int size, int outline, Qt::Alignment alignment, QRect place) {
        auto* label = new GameOutlinedLabel(slot.button);
        label->set_pixel_size(size);
        label->set_colors(Qt::white, Qt::black, outline);
        label->setAlignment(alignment);
        label->setGeometry(place);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    slot.timer = outlined(10, 2, Qt::AlignCenter, QRect(0, SLOT_SIDE - 11, SLOT_SIDE, 11));
    slot.stacks = outlined(10, 2, Qt::AlignRight | Qt::AlignTop, QRect(0, 0, SLOT_SIDE, 12));
    slot.caption = outlined(18, 3, Qt::AlignCenter, QRect(0, 0, SLOT_SIDE, SLOT_SIDE));
    slot.icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    slot.button->hide();
    connect(slot.button, &QPushButton::clicked, this, [this, index] {
        // Exactly LIMIT effects still give the last slot an entry of its own; from LIMIT + 1 on it
        // stands for the rest. The ids are read at click time, so the answer fits the last update.
        const bool overflow = index == LIMIT - 1 && _ids.size() > LIMIT;
        Q_EMIT buff_selected(overflow ? -1 : index);
    });
    return slot;
}

void combat_buff_strip::update_buffs(const QJsonArray& entries, qint64 server_tick)
{
    _ids.clear();
    // One id per entry, shown or not, keeps the indexes of this list equal to those of the
    // entries.
    for (const QJsonValue& entry : entries) _ids.append(json::text(entry.toObject(), "id"));
    QRegion shown;
    for (int index = 0; index < LIMIT; ++index) {
        slot_widgets& slot = _slots[index];
        slot.button->setVisible(index < entries.size());
        if (index >= entries.size()) continue;
        shown += slot.button->geometry();
        // The last slot gives up its own entry too: with 7 effects, five are shown and it reads
        // "+2".
        if (index == LIMIT - 1 && entries.size() > LIMIT)
            _show_overflow(slot, int(entries.size()) - (LIMIT - 1));
        else
            _show_entry(slot, entries.at(index).toObject(), server_tick);
    }
    // Between and beside the shown slots the pointer reaches what lies under the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents, shown.isEmpty());
    // An empty region would take the mask off instead of hiding everything; the flag above handles
    // that case.
    if (!shown.isEmpty()) setMask(shown);
}

void combat_buff_strip::_show_overflow(slot_widgets& slot, int rest)
{
    // The icon keeps its picture and icon_id, so if the same effect returns to this slot it only
    // has to be shown again.
    slot.icon->hide();
    slot.timer->hide();
    slot.stacks->hide();
    slot.caption->setText(QStringLiteral("+%1").arg(rest));
    slot.caption->show();
    slot.button->setToolTip(QStringLiteral("查看全部状态"));
}

void combat_buff_strip::_show_entry(slot_widgets& slot, const QJsonObject& entry, qint64 server_tick)
{
    const QString id = json::text(entry, "id");
    const QJsonObject definition = GameSkillLoadout::CATALOG().find_buff(id);
    slot.caption->hide();
    // The pixmap is set only when the slot changes to another effect, not on each update.
    if (slot.icon_id != id) {
        slot.icon->setPixmap(_icon_for(id));
        slot.icon_id = id;
    }
    slot.icon->show();
    const bool debuff = entry.value("debuff").toBool();
    slot.timer->set_colors(debuff ? QColor(0xff, 0xa3, 0x8c) : QColor(0xc7, 0xe8, 0xff), Qt::black, 2);
    // Rounded up once for both texts: 60.2 s left gives "2m" on the slot and 61 in the tooltip.
    const int seconds = std::max(0, checked_number::whole<int>(std::ceil(time_left(entry, server_tick))));
    slot.timer->setText(timer_text(seconds));
    slot.timer->show();
    // A count below 1 is taken as 1, which the slot leaves out and the tooltip still states.
    const int stacks = std::max(1, checked_number::to_int(json::integer(entry, "stacks", 1)));
    slot.stacks->setText(stacks > 1 ? QString::number(stacks) : QString());
    slot.stacks->show();
    const QString name = json::text(entry, "name", json::text(definition, "name", QStringLiteral("状态")));
    slot.button->setToolTip(QStringLiteral("%1 · %2层 · %3秒\n点击查看状态详情")
                                .arg(name, QString::number(stacks), QString::number(seconds)));
}

QPixmap combat_buff_strip::_icon_for(const QString& id)
{
    const auto known = _icons.constFind(id);
    if (known != _icons.constEnd()) return *known;
    const QPixmap library = GameIconLibrary::texture("buffs", id);
    // Kept at 24 x 24 at any strip scale: the label stretches its contents, so set_scale need not
    // drop this cache.
    const QPixmap picture = !library.isNull() ? library.scaled(24, 24, Qt::KeepAspectRatio, Qt::FastTransformation)
                                              : fallback_icon(fallback_shape(id));
    _icons.insert(id, picture);
    return picture;
}

QString combat_buff_strip::selected_id(int index) const
{
    return index >= 0 && index < _ids.size() ? _ids.at(index) : QString();
}

double combat_buff_strip::time_left(const QJsonObject& entry, qint64 server_tick)
{
    const qint64 expires = json::integer(entry, "expires_tick");
    return server_ticks::seconds_until(double(expires), double(server_tick));
}

QString combat_buff_strip::timer_text(double seconds)
{
    // The small allowance keeps calculation noise from adding a second: 3.0000000001 gives 3, not
    // 4.
    const qint64 whole = std::max<qint64>(0, checked_number::whole(std::ceil(seconds - 1e-9)));
    if (whole == 0) return {};
    if (whole < 60) return QStringLiteral("%1s").arg(whole);
    // Adding 59 before the whole division rounds up: 60 gives "1m", 61 gives "2m".
    return QStringLiteral("%1m").arg(checked_number::add(whole, 59) / 60);
}

QString combat_buff_strip::fallback_shape(const QString& id)
{
    // The order of the rules settles ids with several words: "fire_shield" gets the flame, which
    // stands before the shield.
    for (const shape_rule& rule : shape_rules())
        for (const QString& word : rule.words)
            if (id.contains(word)) return rule.shape;
    return QStringLiteral("spark");
}

QPixmap combat_buff_strip::fallback_icon(const QString& shape)
{
    // A null picture is kept as well, so a failed drawing is not tried again for that shape.
    if (_drawn.contains(shape)) return _drawn.value(shape);
    const QString document =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
            "<path d=\"%1\" fill=\"none\" stroke=\"#eeeece\" stroke-width=\"1.8\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\"/></svg>")
            .arg(shape_path(shape));
    const QPixmap picture = QPixmap::fromImage(svg_picture::render(document.toUtf8(), QSize(24, 24)));
    _drawn.insert(shape, picture);
    return picture;
}

QString combat_buff_strip::slot_timer(int index) const
{
    // isHidden() looks at the label alone, not at its parents: the text can be read before the
    // strip is on screen, and a slot whose button is hidden still gives its last text. The index
    // must be below LIMIT.
    return _slots.at(index).timer->isHidden() ? QString() : _slots.at(index).timer->text();
}

QString combat_buff_strip::slot_stacks(int index) const
{
    return _slots.at(index).stacks->isHidden() ? QString() : _slots.at(index).stacks->text();
}

QString combat_buff_strip::slot_caption(int index) const
{
    return _slots.at(index).caption->isHidden() ? QString() : _slots.at(index).caption->text();
}

bool combat_buff_strip::slot_has_icon(int index) const
{
    const QLabel* icon = _slots.at(index).icon;
    return !icon->isHidden() && !icon->pixmap().isNull();
}
