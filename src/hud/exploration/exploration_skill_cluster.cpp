/*
 * Builds the round touch buttons around the attack button and turns their clicks and drags into
 * the cluster's signals. Button positions start as offsets from the attack centre, which follows
 * from the reaches computed below, so a changed size or slot moves frame and buttons together. The
 * constructor makes and places what lies inside the frame. The potion buttons belong to the inner
 * area instead and get their position only in place(), which has to run after construction and
 * again when the inner area changes size. Blocking walks one button list that covers both parents,
 * and the artifact button joins it on request.
 */
#include "hud/exploration/exploration_skill_cluster.h"

#include "data/potion_catalog.h"
#include "hud/combat/combat_hud_picture.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/exploration/target_glyph.h"
#include "ui/text/hud_font.h"
#include "ui/text/hud_text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using exploration_colours::GOLD;
using exploration_colours::TEXT;

// Also the size of the potion captions, so a change here alters more than the skills.
constexpr int SKILL_FONT = 22;
constexpr int ATTACK_FONT = 36;
constexpr int DODGE_FONT = 24;
// These colours carry no alpha byte. That works because QColor's constructor from QRgb ignores
// alpha and makes the colour opaque; a conversion that keeps alpha would make them fully
// transparent.
constexpr QRgb DODGE_CAPTION = 0xcfe6ff;
constexpr QRgb HP_CAPTION = 0xf0a59a;
constexpr QRgb MP_CAPTION = 0x9cc8f0;
constexpr int ARTIFACT_FONT = 22;
constexpr int IDLE_FONT = 20;
constexpr int ARTIFACT_RING = 3;

// Left reach: the dodge's far edge beats the outer arc's; top reach: the flight toggle's room
// above the auto-battle button beats the outer arc.
constexpr double LEFT_REACH =
    std::max(exploration_skill_cluster::SKILL_OUTER * 0.9238795325112867 + exploration_skill_cluster::SKILL_SIZE / 2.0,
             exploration_skill_cluster::DODGE_SLOT.x() + exploration_skill_cluster::DODGE_SIZE / 2.0);
// With the present sizes 300 + 56 = 356 loses to 362 + 42 + 12 + 72 = 488. IDLE_Y is negative
// because y grows downward, hence the sign change.
constexpr double TOP_REACH =
    std::max(double(exploration_skill_cluster::SKILL_OUTER + exploration_skill_cluster::SKILL_SIZE / 2),
             double(-exploration_skill_cluster::IDLE_Y + exploration_skill_cluster::IDLE_SIZE / 2 +
                    exploration_skill_cluster::UTILITY_GAP + exploration_skill_cluster::FLIGHT_RESERVE));
// The auto-battle button reaches 4 past the attack button's right edge; since a frame clips
// its children, the frame takes those 4 in on the right (its right edge lies 24 inside the
// inner area instead of 28; every button keeps its place on screen).
constexpr double RIGHT_REACH =
    std::max(double(exploration_skill_cluster::ATTACK_SIZE / 2),
             double(exploration_skill_cluster::UTILITY_X + exploration_skill_cluster::IDLE_SIZE / 2));
// This comes to 96 + 360 = 456 wide and 92 + 488 = 580 high. The casts drop a fraction, so a reach
// that stops being whole could cost the outermost button part of a pixel.
constexpr QSize FRAME_SIZE(int(RIGHT_REACH + LEFT_REACH), int(exploration_skill_cluster::ATTACK_SIZE / 2 + TOP_REACH));

// A gold circle border over the whole artifact button, above everything on it.
class gold_ring : public QWidget {
public:
    // The ring takes the button's size once, here, and does not follow a later resize; the
    // artifact button has a fixed size. As a child it hides, shows and is deleted with the button.
    explicit gold_ring(QWidget* button) : QWidget(button)
    {
        setObjectName("ArtifactRing");
        // The ring covers the whole button, so without this it would take the mouse events meant
        // for the button below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(button->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(exploration_colours::GOLD, ARTIFACT_RING));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the circle is drawn in by half the pen's width, 1.5 for
        // a width of 3. Otherwise the outer half of the line would be cut off at the widget's
        // edge.
        const double inset = ARTIFACT_RING / 2.0;
        painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

}  // namespace

// Nothing here calls place(), so the frame and the potions still lack their final position when
// the constructor returns.
exploration_skill_cluster::exploration_skill_cluster(FrameClock& clock, QWidget* inner_area)
    : QWidget(inner_area), _clock(clock), _inner(inner_area)
{
    setObjectName("SkillCluster");
    resize(FRAME_SIZE);
    _build_attack();
    _build_skills();
    _build_dodge();
    _build_switch();
    _build_potion(QStringLiteral("hp"), QStringLiteral("回血"), HP_CAPTION);
    _build_potion(QStringLiteral("mp"), QStringLiteral("回蓝"), MP_CAPTION);
    _build_idle();
}

// Measured from the frame's top-left corner: (360, 488) with the present sizes, which leaves 96 to
// the right edge and 92 to the bottom one.
QPointF exploration_skill_cluster::attack_centre()
{
    return QPointF(LEFT_REACH, TOP_REACH);
}

// Screen y grows downward, so the sine is negated to make angles turn upward: slot (300, 135)
// gives about (-212.1, -212.1), up and to the left.
QPointF exploration_skill_cluster::slot_offset(QPointF slot)
{
    const double radians = slot.y() * std::numbers::pi / 180.0;
    // In floating point the cosine of 90 degrees is a tiny number rather than 0. Such leftovers
    // become an exact 0, so slot (176, 90) gives (0, -176).
    const auto tidy = [](double value) { return std::abs(value) < 1e-9 ? 0.0 : value; };
    return QPointF(tidy(slot.x() * std::cos(radians)), tidy(-slot.x() * std::sin(radians)));
}

void exploration_skill_cluster::place()
{
    const int overhang = int(RIGHT_REACH) - ATTACK_SIZE / 2;
    // The frame's right edge lands at the inner width minus 24. The attack button ends 4 before
    // that, so it keeps the full EDGE_INSET of 28.
    move(_inner->width() - EDGE_INSET + overhang - width(), _inner->height() - EDGE_INSET - height());
    // The potions come after the move because _place_at adds the frame's position for them; placed
    // earlier, they would follow the old one.
    _place_at(_potions.value(QStringLiteral("hp")), HP_SLOT);
    _place_at(_potions.value(QStringLiteral("mp")), MP_SLOT);
}

// A button by its centre's offset from the attack centre, in whatever parent it has.
void exploration_skill_cluster::_place_at(QWidget* button, QPointF offset)
{
    QPointF centre = attack_centre() + offset;
    // A potion button's coordinates are those of the inner area, so the frame's position is added.
    // HP_SLOT lies at x = 360 - 425 = -65 in the frame, where a child of the frame would be
    // clipped away.
    if (button->parentWidget() != this) centre += pos();
    // The size is taken as doubles so that odd sizes keep their half until toPoint rounds the
    // corner once. The attack button, 184 wide at offset 0, gets its corner at (268, 396).
    const QSizeF size(button->size());
    button->move(QPointF(centre - QPointF(size.width() / 2.0, size.height() / 2.0)).toPoint());
}

// The parent is a parameter because the potion buttons go into the inner area while the others go
// into the frame. _place_at reads it back to choose the coordinates.
exploration_hud_button* exploration_skill_cluster::_round_button(const QString& caption, int size, int font_size,
                                                                 const QColor& color, QWidget* parent)
{
    auto* button = new exploration_hud_button(_clock, exploration_hud_button::Look::Panel, caption, QSize(size, size),
                                              font_size, parent);
    button->setFixedSize(size, size);
    button->make_circular();
    button->set_caption_color(color);
    return button;
}

skill_aim_button* exploration_skill_cluster::_aim_button(const QString& caption, int size, int font_size,
                                                         const QColor& color)
{
    auto* button = new skill_aim_button(_clock, this);
    button->setText(caption);
    QFont font = hud_font::bold();
    font.setPixelSize(font_size);
    button->setFont(font);
    button->setFixedSize(size, size);
    button->make_circular();
    button->set_caption_color(color);
    button->set_aim_radius(AIM_RADIUS);
    // over_cancel measures in window coordinates, so the button has to pass its points in those.
    // The captured pointer stays valid as long as the button, which is a child of the cluster.
    button->set_cancel_test([this](const QPointF& point) { return over_cancel(point); });
    // Made before the builders add their own connections, and Qt runs direct connections in the
    // order they were made. A redraw request therefore goes out before the skill or dodge signal
    // for the same event.
    connect(button, &skill_aim_button::aim_changed, this, &exploration_skill_cluster::aim_redraw_requested);
    connect(button, &skill_aim_button::aim_finished, this, &exploration_skill_cluster::aim_redraw_requested);
    return button;
}

void exploration_skill_cluster::_build_attack()
{
    _attack = _round_button(QStringLiteral("攻击"), ATTACK_SIZE, ATTACK_FONT, GOLD, this);
    _attack->setObjectName("AttackButton");
    _attack->set_trigger_on_press(true);
    _place_at(_attack, {});
    connect(_attack, &QAbstractButton::clicked, this, &exploration_skill_cluster::attack_requested);
}

void exploration_skill_cluster::_build_skills()
{
    for (int index = 0; index < SKILL_COUNT; ++index) {
        skill_aim_button* button = _aim_button(QStringLiteral("技能%1").arg(index + 1), SKILL_SIZE, SKILL_FONT, TEXT);
        button->setObjectName(QStringLiteral("SkillButton%1").arg(index + 1));
        _place_at(button, slot_offset(SKILL_SLOTS.at(index)));
        // The lambdas copy index, since the loop variable is gone by the time a signal arrives.
        // The same number selects the slot, the caption and the entry in _skills.
        connect(button, &skill_aim_button::aim_started, this, [this, index] { Q_EMIT skill_aim_started(index); });
        connect(button, &skill_aim_button::aim_changed, this,
                [this, index](QPointF offset, bool aiming) { Q_EMIT skill_aim_changed(index, offset, aiming); });
        connect(button, &skill_aim_button::aim_finished, this,
                [this, index](bool cast, bool aiming) { Q_EMIT skill_aim_finished(index, cast, aiming); });
        _skills.at(index) = button;
    }
}

void exploration_skill_cluster::_build_dodge()
{
    _dodge = _aim_button(QStringLiteral("闪避"), DODGE_SIZE, DODGE_FONT, DODGE_CAPTION);
    _dodge->setObjectName("DodgeButton");
    _dodge->setToolTip(
        QStringLiteral("闪避：拖动朝手指方向闪，点按朝摇杆方向（未推摇杆时朝面向）闪；"
                       "短暂无敌，冷却5秒（电脑可按空格）"));
    _place_at(_dodge, slot_offset(DODGE_SLOT));
    // The caption given here is empty; _show_cooldown brings its own and writes it when the dodge
    // has no timer label.
    combat_hud_picture::dress(_dodge, combat_hud_picture::load(QStringLiteral("dodge")), 8, QString());
    connect(_dodge, &skill_aim_button::aim_changed, this, &exploration_skill_cluster::dodge_aim_changed);
    // aim_finished carries only the two flags, so the offset is read from the button while the
    // signal is being handled.
    connect(_dodge, &skill_aim_button::aim_finished, this,
            [this](bool cast, bool aiming) { Q_EMIT dodge_aim_finished(cast, aiming, _dodge->released_offset()); });
}

void exploration_skill_cluster::_build_switch()
{
    _switch = _round_button(QString(), SWITCH_SIZE, IDLE_FONT, TEXT, this);
    _switch->setObjectName("TargetSwitch");
    _switch->set_trigger_on_press(true);
    _switch->setToolTip(QStringLiteral("切换目标：在附近的敌人间由近到远轮换锁定（电脑可按 Tab）"));
    _place_at(_switch, QPointF(UTILITY_X, SWITCH_Y));
    new TargetGlyph(_switch);
    connect(_switch, &QAbstractButton::clicked, this, &exploration_skill_cluster::target_switch_requested);
}

// The group is the key of both maps, the end of the picture's name and the argument of the signal,
// so it has to be spelled as in potion_catalog.
void exploration_skill_cluster::_build_potion(const QString& group, const QString& caption, QRgb color)
{
    exploration_hud_button* button = _round_button(caption, POTION_SIZE, SKILL_FONT, color, _inner);
    button->setObjectName(group == QLatin1String("hp") ? "HealthPotion" : "ManaPotion");
    button->set_trigger_on_press(true);
    const QString name = potion_catalog::GROUP_NAMES.value(group);
    // One arg call fills all four places in a single pass, so a percent sign inside a name is not
    // taken for another place marker.
    button->setToolTip(QStringLiteral("%1：服用背包里优先级最高的%2（战斗设置可调整顺序），%3共用%4秒冷却")
                           .arg(caption, name, name, QString::number(int(POTION_COOLDOWN))));
    connect(button, &QAbstractButton::clicked, this, [this, group] { Q_EMIT potion_requested(group); });
    combat_hud_picture::dress(button, combat_hud_picture::load(QStringLiteral("potion_") + group), 6, caption);
    auto* count = new hud_text(18, TEXT, false, button);
    count->setObjectName(button->objectName() + QStringLiteral("Count"));
    count->set_colors(TEXT, Qt::black, 5);
    count->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // 4 in from the right edge and 2 past the bottom one, so the digits sit on the rim.
    count->setGeometry(0, 0, POTION_SIZE - 4, POTION_SIZE + 2);
    count->raise();
    _potions.insert(group, button);
    _counts.insert(group, count);
    // Comes after both inserts, because set_potion_count finds the text and the button through the
    // maps. It starts the button at a greyed 0.
    set_potion_count(group, 0);
}

void exploration_skill_cluster::_build_idle()
{
    _idle = _round_button(QStringLiteral("自动"), IDLE_SIZE, IDLE_FONT, TEXT, this);
    _idle->setObjectName("ExplorationIdleButton");
    _place_at(_idle, QPointF(UTILITY_X, IDLE_Y));
    // Needs _idle to be set already, as set_idle writes straight to it. This also gives the button
    // its first tooltip.
    set_idle(false);
    connect(_idle, &QAbstractButton::clicked, this, &exploration_skill_cluster::idle_requested);
}

// Further calls return the same button, so the caller need not remember whether it asked before.
exploration_hud_button* exploration_skill_cluster::add_artifact_button()
{
    if (_artifact != nullptr) return _artifact;
    _artifact = _round_button(QStringLiteral("法宝"), ARTIFACT_SIZE, ARTIFACT_FONT, GOLD, this);
    _artifact->setObjectName("ArtifactButton");
    _artifact->set_trigger_on_press(true);
    _place_at(_artifact, slot_offset(QPointF(SKILL_OUTER, ARTIFACT_ANGLE)));
    (new gold_ring(_artifact))->raise();
    // The cluster may have been blocked before this button existed, and set_blocked reaches only
    // the buttons made by then.
    _artifact->setEnabled(!_blocked);
    // The cluster does not show this button itself; that is left to the caller.
    _artifact->hide();
    return _artifact;
}

QList<skill_aim_button*> exploration_skill_cluster::skill_buttons() const
{
    return QList<skill_aim_button*>(_skills.cbegin(), _skills.cend());
}

// The artifact button is left out until it exists, so the list holds no null for set_blocked to
// call. A new kind of button has to be added here or blocking will miss it.
QList<GameTouchActionButton*> exploration_skill_cluster::buttons() const
{
    QList<GameTouchActionButton*> all{_attack};
    for (skill_aim_button* skill : _skills) all.append(skill);
    all << _dodge << _switch << _potions.value(QStringLiteral("hp")) << _potions.value(QStringLiteral("mp")) << _idle;
    if (_artifact != nullptr) all.append(_artifact);
    return all;
}

// Disabling a held button cancels its touch, so a held drag-aim button reports a finish
// without a cast.
void exploration_skill_cluster::set_blocked(bool blocked)
{
    _blocked = blocked;
    // Goes button by button because disabling the frame would not reach the potion buttons, which
    // are its siblings.
    for (GameTouchActionButton* button : buttons()) {
        if (blocked) button->cancel_touch();
        button->setEnabled(!blocked);
    }
}
