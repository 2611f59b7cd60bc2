// The cluster's displays (attack art, cooldowns, potions, auto battle) and its aim queries.
#include "client/world_stream/server_ticks.h"
#include "core/checked_number.h"
#include "data/potion_catalog.h"
#include "hud/combat/combat_hud_picture.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/skill_aim_button.h"
#include "ui/text/game_outlined_label.h"
#include "ui/text/hud_text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ATTACK_ART_INSET = 16;
// Scales red, green and blue of a potion button with nothing left; alpha stays at 1.
constexpr float GREYED = 0.55f;
// The highest count written in digits: 999 stays as it is, 1000 becomes 999+.
constexpr qint64 COUNT_CAP = 999;

// The share of the cooldown still to run: 2.5 s of 10 gives 0.25. A total of zero or less gives 0
// instead of a division by zero, and NaN fails the comparisons and gives 0 too. Nothing caps the
// result at 1 when more is left than the total.
double shade_ratio(double seconds_left, double total)
{
    return seconds_left > 0.0 && total > 0.0 ? seconds_left / total : 0.0;
}

}  // namespace

QString exploration_skill_cluster::countdown_text(double seconds_left)
{
    // Written as a negation so that NaN also ends here. The empty text means ready, and
    // _show_cooldown relies on that; 0.04 s still gives "0.0" and so counts as running.
    if (!(seconds_left > 0.0)) return {};
    if (seconds_left < 10.0) return QString::asprintf("%.1f", seconds_left);
    return QString::number(checked_number::whole(seconds_left));
}

void exploration_skill_cluster::set_attack_profession(const QString& profession)
{
    // The flag tells "never set" from "set to empty". Without it a first call with an empty
    // profession would equal the initial _profession and leave the button undressed.
    if (_profession_given && profession == _profession) return;
    _profession_given = true;
    _profession = profession;
    // Only a plain id names a file; anything else keeps the caption.
    const QPixmap art =
        profession.isEmpty() ? QPixmap() : combat_hud_picture::load(QStringLiteral("attack_") + profession);
    combat_hud_picture::dress(_attack, art, ATTACK_ART_INSET, QStringLiteral("攻击"));
}

void exploration_skill_cluster::set_attack_cooldown(double seconds_left, double interval)
{
    // The attack button gets the shade only, without seconds.
    _attack->set_cooldown(shade_ratio(seconds_left, interval));
}

void exploration_skill_cluster::set_dodge_cooldown(double seconds_left, double total)
{
    _show_cooldown(_dodge, QStringLiteral("闪避"), seconds_left, total);
}

void exploration_skill_cluster::_show_cooldown(GameTouchActionButton* button, const QString& caption,
                                               double seconds_left, double total)
{
    button->set_cooldown(shade_ratio(seconds_left, total));
    const QString text = countdown_text(seconds_left);
    // A button with a timer label shows the seconds there and its caption is left alone; an empty
    // text clears the label.
    if (GameOutlinedLabel* timer = combat_hud_picture::timer_of(button)) {
        if (timer->text() != text) timer->setText(text);
        return;
    }
    // Without a timer label the seconds take the caption's place, and the caption returns once the
    // text is empty.
    const QString shown = text.isEmpty() ? caption : text;
    if (button->text() != shown) button->setText(shown);
}

void exploration_skill_cluster::update_potions(const QJsonObject& counts, qint64 revision,
                                               const QJsonObject& cooldown_ticks, qint64 server_tick)
{
    // Counts are totalled again only when the revision differs from the last one seen, while the
    // cooldowns are worked out on every call because server_tick moves on. The initial -1 makes a
    // first revision of 0 count as new.
    const bool recount = revision != _potion_revision;
    _potion_revision = revision;
    for (const QString& group : potion_catalog::GROUPS) {
        if (recount) set_potion_count(group, potion_catalog::group_total(counts, group));
        // A group without an entry gets tick 0.
        const double ready_tick = cooldown_ticks.value(QStringLiteral("potion_") + group).toDouble(0.0);
        set_potion_cooldown(group, server_ticks::seconds_until(ready_tick, double(server_tick)));
    }
}

void exploration_skill_cluster::set_potion_count(const QString& group, qint64 count)
{
    hud_text* text = _counts.value(group);
    if (text == nullptr) return;
    const auto shown = _shown_counts.constFind(group);
    // The end check separates "nothing shown yet" from a shown 0, so the first 0 from
    // _build_potion is still written.
    if (shown != _shown_counts.constEnd() && *shown == count) return;
    _shown_counts.insert(group, count);
    text->set_full_text(count > COUNT_CAP ? QStringLiteral("999+") : QString::number(count));
    const float factor = count == 0 ? GREYED : 1.0f;
    _potions.value(group)->set_resting_tint(QVector4D(factor, factor, factor, 1.0f));
}

void exploration_skill_cluster::set_potion_cooldown(const QString& group, double seconds_left, double total)
{
    exploration_hud_button* button = _potions.value(group);
    if (button == nullptr) return;
    // Written only when the text changes: this runs on every combat refresh.
    const QString text = countdown_text(seconds_left);
    // The shade is set before the early return because it moves while the text stands still: 7.34
    // s and 7.31 s of 10 both read "7.3", but the ratio goes from 0.734 to 0.731.
    button->set_cooldown(shade_ratio(seconds_left, total));
    // value() gives an empty string for a missing key, which equals the text of a ready potion.
    // The contains check lets the first write through in that case.
    if (_potion_texts.value(group) == text && _potion_texts.contains(group)) return;
    _potion_texts.insert(group, text);
    _show_cooldown(button, group == QLatin1String("hp") ? QStringLiteral("回血") : QStringLiteral("回蓝"), seconds_left,
                   total);
}

// Only displays the state it is given. A click emits idle_requested and changes nothing here, so
// the caption stays until the owner calls this.
void exploration_skill_cluster::set_idle(bool on)
{
    _idle->setText(on ? QStringLiteral("停止") : QStringLiteral("自动"));
    _idle->setToolTip(on ? QStringLiteral("正在自动寻怪与普攻；手动移动后停止") : QStringLiteral("开启自动寻怪与普攻"));
    _idle->set_caption_color(on ? QColor(IDLE_ON) : exploration_colours::TEXT);
}

void exploration_skill_cluster::set_skill_aim(int index, bool enabled)
{
    // std::array's at() throws for a bad index, so one outside 0 to 4 is dropped first.
    if (index < 0 || index >= SKILL_COUNT) return;
    _skills.at(index)->set_aim_enabled(enabled);
}

void exploration_skill_cluster::set_dodge_aim(bool enabled)
{
    _dodge->set_aim_enabled(enabled);
}

// The skills before the dodge, in slot order: the overlay follows the first held one.
skill_aim_button* exploration_skill_cluster::aiming_button() const
{
    for (skill_aim_button* skill : _skills) {
        // A held button whose aim is disabled is passed over, so it cannot hide a later one that
        // is aiming.
        if (skill->aim_enabled() && skill->active()) return skill;
    }
    return _dodge->aim_enabled() && _dodge->active() ? _dodge : nullptr;
}

bool exploration_skill_cluster::aim_cancel_hot() const
{
    const skill_aim_button* button = aiming_button();
    // Being held is not enough: the button must also report aiming, and its last point must lie in
    // the cancel circle.
    return button != nullptr && button->aiming() && over_cancel(button->last_point());
}

// Screen points are those of the canvas the buttons report in (their top-level control).
QPointF exploration_skill_cluster::cancel_center() const
{
    // The centre is (70, 70) in the frame, which leaves 14 between the circle and the frame's top
    // and left edges. Mapping on each call keeps it right after place() moves the frame.
    return mapTo(window(), CANCEL_CENTRE);
}

bool exploration_skill_cluster::over_cancel(const QPointF& screen_point) const
{
    const QPointF apart = screen_point - cancel_center();
    // The rim counts as inside. A point 30 across and 40 down is 50 away and cancels; 40 and 40 is
    // about 56.6 away and does not.
    return std::hypot(apart.x(), apart.y()) <= CANCEL_RADIUS;
}
