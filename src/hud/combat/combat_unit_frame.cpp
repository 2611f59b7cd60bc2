/*
 * Turns each world entity given to update_entity into the texts, bars, cast icon and tooltip of
 * one frame. Health passes through the damage trail first, and the numbers are read back from it,
 * so _show_health has to run before _show_extras. Between updates the frame listens to the clock
 * only while the trail is running. The child widgets are built once in the constructor and
 * afterwards only shown, hidden, resized or refilled.
 */
#include "hud/combat/combat_unit_frame.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_icon_paths.h"
#include "hud/combat/combat_unit_bar.h"
#include "hud/combat/combat_unit_portrait_view.h"
#include "ui/kit/button_feedback.h"
#include "ui/kit/game_icon_library.h"
#include "ui/text/hud_text.h"
#include "world/actors/combat_identity.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MARGIN = 4;

// Pixel measures of one look: portrait is a width, title, numbers and threat are text sizes, meter
// and mana are bar heights.
struct Sizes {
    int portrait, title, numbers, meter, mana, threat, corner;
};
constexpr Sizes NORMAL{46, 15, 14, 7, 3, 12, 0};
constexpr Sizes LARGE{60, 19, 17, 16, 5, 14, 3};

int whole(double value)
{
    return checked_number::rounded<int>(value);
}

double member(const WorldEntity& entity, const QString& key)
{
    return entity.value(key).toDouble();
}

}  // namespace

combat_unit_frame::combat_unit_frame(FrameClock& clock, QWidget* parent) : QPushButton(parent), _clock(clock)
{
    setObjectName("CombatUnitFrame");
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setProperty(button_feedback::CUSTOM_MARK, true);
    _build();
    _apply_size();
    hide();
}

void combat_unit_frame::_build()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    row->setSpacing(5);
    _portrait = new portrait_view(this);
    row->addWidget(_portrait);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    _title = new hud_text(NORMAL.title, Qt::white, true, this);
    _cast = new QLabel(this);
    _cast->setAttribute(Qt::WA_TransparentForMouseEvents);
    _cast->setFixedSize(18, 18);
    _cast->setScaledContents(true);
    _cast->hide();
    _numbers = new hud_text(NORMAL.numbers, QColor(NUMBERS_COLOR), false, this);
    _numbers->set_colors(QColor(NUMBERS_COLOR), QColor(0, 0, 0, 204), 2);
    _numbers->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    heading->addWidget(_title, 1);
    heading->addWidget(_cast, 0, Qt::AlignVCenter);
    heading->addWidget(_numbers, 0, Qt::AlignBottom);
    column->addLayout(heading);
    _meter = new QWidget(this);
    _meter->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QGridLayout(_meter);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both bars share one grid cell and so overlap. The health bar is created second and lies on
    // top, and it has no track of its own, so the trail stays visible to the right of the
    // remaining health. Swapping the two lines would hide health under the trail.
    _trail_bar = new combat_unit_bar(QColor(TRAIL_COLOR), true, _meter);
    _health = new combat_unit_bar(QColor(combat_identity::MONSTER_HEALTH), false, _meter);
    stack->addWidget(_trail_bar, 0, 0);
    stack->addWidget(_health, 0, 0);
    column->addWidget(_meter);
    _mana = new combat_unit_bar(QColor(MANA_COLOR), true, this);
    column->addWidget(_mana);
    _guard = new combat_unit_bar(QColor(GUARD_COLOR), true, this);
    _guard->setFixedHeight(4);
    _guard->hide();
    column->addWidget(_guard);
    _threat = new hud_text(NORMAL.threat, QColor(THREAT_COLOR), true, this);
    _threat->set_colors(QColor(THREAT_COLOR), QColor(0, 0, 0, 217), 3);
    _threat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _threat->hide();
    column->addWidget(_threat);
    column->addStretch(1);
    row->addLayout(column, 1);
}

void combat_unit_frame::_apply_size()
{
    const Sizes& size = _large ? LARGE : NORMAL;
    _portrait->setFixedWidth(size.portrait);
    _title->set_pixel_size(size.title);
    // The present fill colour is handed back in, so a change of size keeps the name colour that
    // update_entity chose.
    _title->set_colors(_title->fill_color(), QColor(0, 0, 0, 204), 3);
    _numbers->set_pixel_size(size.numbers);
    _threat->set_pixel_size(size.threat);
    _meter->setFixedHeight(size.meter);
    _mana->setFixedHeight(size.mana);
    // The guard bar is left out on purpose of the loop's settings: it stays square and 4 pixels
    // high in both sizes. Only the trail bar gets a border, because it carries the track for the
    // health bar above it.
    for (combat_unit_bar* bar : {_trail_bar, _health, _mana}) {
        bar->set_rounded(_large, _large && bar == _trail_bar);
    }
}

void combat_unit_frame::set_large(bool enabled)
{
    if (enabled != _large) {
        _large = enabled;
        _apply_size();
    }
}

void combat_unit_frame::update_entity(const WorldEntity& entity, const QPixmap& atlas)
{
    // Stored before the empty check, so entity() also tells the owner that nothing is shown.
    _entity = entity;
    if (entity.is_empty()) {
        hide();
        return;
    }
    show();
    _threat->setVisible(show_threat && entity.kind() == "monster");
    // isVisibleTo asks whether the line would show if the frame did. isVisible would answer false
    // while a parent of the frame is hidden, and the text and tooltip would then miss the threat.
    if (_threat->isVisibleTo(this)) {
        _threat->set_full_text(threat_text(entity, own_threat));
    }
    const QString title = entity.name() + "  " + entity.realm();
    _title->set_full_text(title);
    _title->set_colors(combat_identity::name_color(entity, own_player), _title->outline_color(), 3);
    _show_health(entity);
    QStringList tooltip{title};
    tooltip += _show_extras(entity, _trail.maximum());
    _show_cast(entity, tooltip);
    // The parts let the pointer through, so the frame's own tooltip is the only one ever shown:
    // the threat line's explanation goes there.
    if (_threat->isVisibleTo(this)) {
        tooltip << _threat->full_text() << THREAT_EXPLANATION;
    }
    setToolTip(tooltip.join('\n'));
    _portrait->setVisible(!compact);
    _title->setVisible(!compact);
    _numbers->setAlignment((compact ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
    // A compact frame leaves its portrait picture as it was. The first update after compact ends
    // compares key and picture again and catches up.
    if (!compact) {
        _show_portrait(entity, atlas);
    }
}

void combat_unit_frame::_show_health(const WorldEntity& entity)
{
    // The maximum is at least 1 and the current health stays between 0 and that maximum, so 120 of
    // 100 is shown as 100 / 100.
    const int maximum = std::max(1, whole(entity.health_max()));
    const int current = std::clamp(whole(entity.health_current()), 0, maximum);
    // The key tells the trail whose health this is: the id, or the name for an entity without one.
    _trail.show(entity.id().isEmpty() ? entity.name() : entity.id(), maximum, current);
    _trail_bar->set_range(maximum, _trail.trail());
    _health->set_range(maximum, current);
    _health->set_fill(combat_identity::health_color(entity, party_member));
    _follow_trail();
}

// Numbers, guard and mana bars; answers the tooltip lines after the title.
QStringList combat_unit_frame::_show_extras(const WorldEntity& entity, int maximum)
{
    const int current = _trail.health();
    QString numbers = QString("%1 / %2").arg(QString::number(current), QString::number(maximum));
    QStringList tooltip{QString("生命 %1 / %2").arg(QString::number(current), QString::number(maximum))};
    const int shield = whole(entity.shield());
    if (shield > 0) {
        numbers += QString("  盾%1").arg(shield);
        tooltip << QString("护盾 %1（先于生命承受伤害）").arg(shield);
    }
    const int guard = whole(member(entity, "guard"));
    _guard->setVisible(guard > 0);
    if (guard > 0) {
        // The guard bar is full at 8% of maximum health: with 5000 health its range is 400, so a
        // guard of 100 fills a quarter. A guard above the range is clamped to a full bar, while
        // the number beside it still shows the real amount.
        _guard->set_range(std::max(1, whole(maximum * GUARD_SHARE)), guard);
        numbers += QString("  罡气%1").arg(guard);
        tooltip << QString("护体罡气 %1：受到伤害降低60%，集火打破后眩晕5秒、受伤+30%").arg(guard);
    }
    _numbers->set_full_text(numbers);
    // A missing attribute reads as 0, so a player without a mana maximum gets neither the bar nor
    // the tooltip line.
    const double mana_max = entity.value("attributes").toObject().value("mana").toDouble();
    const bool mana = entity.kind() == "player" && mana_max > 0.0;
    _mana->setVisible(mana);
    if (mana) {
        const int mana_top = std::max(1, whole(mana_max));
        const int mana_now = whole(member(entity, "mana_current"));
        _mana->set_range(mana_top, mana_now);
        tooltip << QString("真元 %1 / %2").arg(QString::number(mana_now), QString::number(mana_top));
    }
    return tooltip;
}

void combat_unit_frame::_show_cast(const WorldEntity& entity, QStringList& tooltip)
{
    const QString skill = entity.casting_skill();
    auto known = _cast_icons.constFind(skill);
    // An entity that casts nothing has an empty skill id, which takes the same path and is stored
    // as a null picture; the null check below then hides the icon and leaves out the tooltip line.
    if (known == _cast_icons.constEnd()) {
        known = _cast_icons.insert(skill, skill.isEmpty() ? QPixmap() : GameIconLibrary::texture("skills", skill));
    }
    // The reference points into the hash and stays valid because nothing is inserted between here
    // and the end of the method.
    const QPixmap& icon = *known;
    _cast->setVisible(!icon.isNull());
    if (icon.isNull()) {
        return;
    }
    // Equal cache keys mean the label already holds this picture, so a long cast does not set it
    // again on each update.
    if (_cast->pixmap().cacheKey() != icon.cacheKey()) _cast->setPixmap(icon);
    tooltip << "正在施放：" + GameIconPaths::name("skills", skill, "技能");
}

// Brings the clock connection in line with the trail. _ticking remembers whether the connection
// exists: _show_health and _frame both call this repeatedly, and a second connection would advance
// the trail twice per clock frame.
void combat_unit_frame::_follow_trail()
{
    const bool running = _trail.running();
    if (running == _ticking) {
        return;
    }
    _ticking = running;
    if (running) {
        connect(&_clock, &FrameClock::frame, this, &combat_unit_frame::_frame);
    } else {
        disconnect(&_clock, &FrameClock::frame, this, &combat_unit_frame::_frame);
    }
}

void combat_unit_frame::_frame(double dt)
{
    // While the frame is not visible there is no movement to show, so the trail is snapped instead
    // of stepped. The _follow_trail call below then drops the clock connection if the trail has
    // stopped running.
    if (!isVisible()) {
        _trail.snap();
    } else {
        _trail.step(dt);
    }
    _trail_bar->set_range(_trail.maximum(), _trail.trail());
    _follow_trail();
}

// The frame draws no background of its own in any state: its parts are the picture.
void combat_unit_frame::paintEvent(QPaintEvent*) {}

// The own share is added only when the threat data names this entity, lists the player and the
// monster has a target. With percent 85 the line ends in "我 85%"; when the player is the one
// tanking, "（你）" takes the place of the percentage.
QString combat_unit_frame::threat_text(const WorldEntity& entity, const QJsonObject& threat)
{
    const QString target = json::to_text(entity.value("target_name"));
    const QString base = "仇恨：" + (target.isEmpty() ? QStringLiteral("无") : target);
    const bool about = json::text(threat, "target") == entity.id() && threat.value("listed").toBool();
    if (!about || target.isEmpty()) {
        return base;
    }
    if (threat.value("tanking").toBool()) {
        return base + "（你）";
    }
    return base + QString(" · 我 %1%").arg(whole(threat.value("percent").toDouble()));
}
