/*
 * Shows one skill or one empty bar slot, keeps its badges in step with the loadout and turns
 * presses into taps or drags. setup() must come first: it stores the ids and, for a cell with a
 * skill, builds the badges that refresh_state() later fills. Cell releases and button clicks both
 * end in _on_clicked(), which emits the skill id or explains the empty slot. begin_drag() packs
 * the skill into a payload, and take_drop() on a slot cell hands such a payload to the loadout's
 * equip. The _dragging flag links both paths, so that the end of a drag is not taken for a tap.
 */
#include "features/skills/game_skill_icon.h"

#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/skills/player_skill_payload.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/kit/game_icon_library.h"
#include "ui/text/game_outlined_label.h"
#include "ui/text/widget_font.h"
#include "ui/touch/drag_controller.h"
#include "ui/touch/touch_scroller.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

const QString GameSkillIcon::LEARNED_TIP = QStringLiteral("拖入同类技能栏；已配置技能拖出技能栏松手即可卸下");

namespace {

constexpr int SPACING = 4;
constexpr int BUTTON_FONT = 32;
constexpr int NAME_FONT = 20;
constexpr int BADGE_FONT = 16;
constexpr int HINT_FONT = 15;
constexpr int PREVIEW_FONT = 22;
constexpr double PENDING_OPACITY = 0.6;
const QString BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #f3e3bd; background-color: #2c3a33; border: 2px solid #8c7a52; border-radius: 12px; }"
    "QPushButton:pressed { background-color: #3d4d44; }");
const QString TEXT_STYLE = QStringLiteral("color: #eadfc6; background: transparent;");
const QString BADGE_STYLE =
    QStringLiteral("color: #f3e3bd; background-color: rgba(0, 0, 0, 150); border-radius: 4px; padding: 0 2px;");

QLabel* badge(QWidget* parent, int font_size)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(BADGE_STYLE);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(label, font_size);
    return label;
}

// Places a badge in a corner of its parent: `right` and `bottom` pick the corner, the
// margins count from the parent's edges.
void pin(QWidget* label, bool right, bool bottom, int side_margin, int edge_margin)
{
    // The size has to follow the current text before the right and bottom offsets are worked out.
    // A badge 40 wide with side margin 4 in a face 88 wide lands at x = 88 - 40 - 4 = 44.
    label->adjustSize();
    const QSize room = label->parentWidget()->size();
    const int x = right ? room.width() - label->width() - side_margin : side_margin;
    const int y = bottom ? room.height() - label->height() - edge_margin : edge_margin;
    label->move(x, y);
}

}  // namespace

GameSkillIcon::GameSkillIcon(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The touch layer lets a held finger on a cell start a drag instead of scrolling.
    setProperty(touch_scroller::SKILL_ICON_MARK, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    _button = new QPushButton(this);
    _button->setFixedSize(BUTTON_SIDE, BUTTON_SIDE);
    _button->setFocusPolicy(Qt::NoFocus);
    // The whole cell takes the tap and the drag: beside the button and on the name line it is
    // the same skill, and in a narrow column the button covers the cell.
    _button->setAttribute(Qt::WA_TransparentForMouseEvents);
    _button->setStyleSheet(BUTTON_STYLE);
    set_pixel_size(_button, BUTTON_FONT);
    column->addWidget(_button, 0, Qt::AlignHCenter);
    // The picture and the badges sit on this layer instead of on the button itself, so the opacity
    // effect fades them together while the button's frame and background stay solid.
    _face = new QWidget(_button);
    _face->setAttribute(Qt::WA_TransparentForMouseEvents);
    _face->setGeometry(0, 0, BUTTON_SIDE, BUTTON_SIDE);
    _picture = new QLabel(_face);
    _picture->setGeometry(_face->rect());
    _picture->setAlignment(Qt::AlignCenter);
    _picture->setStyleSheet(TEXT_STYLE);
    set_pixel_size(_picture, BUTTON_FONT);
    _name = new QLabel(this);
    _name->setTextFormat(Qt::PlainText);
    _name->setAlignment(Qt::AlignCenter);
    _name->setStyleSheet(TEXT_STYLE);
    _name->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(_name, NAME_FONT);
    column->addWidget(_name);
    column->addStretch(1);
    connect(_button, &QPushButton::clicked, this, &GameSkillIcon::_on_clicked);
}

void GameSkillIcon::setup(GameSkillLoadout* model, const QString& skill_id, const QString& slot_kind, int slot_index)
{
    _model = model;
    _skill_id = skill_id;
    _slot_kind = slot_kind;
    _slot_index = slot_index;
    const QJsonObject definition =
        model != nullptr && !skill_id.isEmpty() ? model->catalog().find_skill(skill_id) : QJsonObject();
    _build_face(definition);
    if (_skill_id.isEmpty()) {
        // Slot indexes count from 0 but names from 1, so passive slot 0 reads "被动1". An empty slot
        // gets its tooltip here because refresh_state() leaves such a cell alone.
        _name_text = (slot_kind == "passive" ? QStringLiteral("被动") : QStringLiteral("主动")) +
                     QString::number(slot_index + 1);
        const QString tip = _name_text + QStringLiteral("\n点击查看详情");
        setToolTip(tip);
        _button->setToolTip(tip);
    } else {
        _name_text = json::text(definition, "name", skill_id);
        _build_badges(definition);
    }
    // Needs _name_text from the branches above, and refresh_state() needs the badges built there,
    // so both calls stay last.
    _elide_name();
    refresh_state();
}

void GameSkillIcon::_build_face(const QJsonObject& definition)
{
    const QPixmap icon = _skill_id.isEmpty() ? QPixmap() : GameIconLibrary::texture("skills", _skill_id);
    if (!icon.isNull()) {
        // The picture is stretched to the full square of the button, even if the icon is not
        // square itself.
        _picture->setPixmap(icon.scaled(_picture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    // An empty slot arrives with an empty definition and so shows the "+"; a skill without an icon
    // shows its glyph.
    _picture->setText(json::text(definition, "glyph", QStringLiteral("+")));
}

void GameSkillIcon::_build_badges(const QJsonObject& definition)
{
    _kind_badge = badge(_face, BADGE_FONT);
    _kind_badge->setText(json::text(definition, "kind") == "active" ? QStringLiteral("主") : QStringLiteral("被"));
    pin(_kind_badge, false, false, 4, 2);
    _level_badge_label = badge(_face, BADGE_FONT);
    _hint = new GameOutlinedLabel(_face);
    _hint->set_pixel_size(HINT_FONT);
    _hint->set_colors(QColor(0x8f, 0xd6, 0xa8), QColor(0x10, 0x18, 0x14), 4);
    // The effect belongs to _face once it is installed there; _face_opacity is only kept to change
    // its value later.
    _face_opacity = new QGraphicsOpacityEffect(_face);
    _face->setGraphicsEffect(_face_opacity);
}

void GameSkillIcon::refresh_state()
{
    // A cell with an empty id never ran _build_badges(), so this return also keeps the null badge
    // pointers below from being used.
    if (_skill_id.isEmpty() || _model == nullptr) return;
    const QJsonObject definition = _model->catalog().find_skill(_skill_id);
    const int learned = _model->level(_skill_id);
    const bool learnable = _model->can_learn(_skill_id);
    // Each text is set before its pin(), since a new text changes the width that the right-hand
    // corner is measured from.
    _level_badge_label->setText(_level_badge(definition, learned));
    pin(_level_badge_label, true, true, 4, 2);
    // Level 0 and learnable gives "可学" at opacity 0.85, level 0 and not learnable no hint at 0.5,
    // and level 2 that can be raised "可升" at full opacity.
    _hint->setText(!learnable ? QString() : learned > 0 ? QStringLiteral("可升") : QStringLiteral("可学"));
    pin(_hint, true, false, 4, 2);
    _face_opacity->setOpacity(learned > 0 ? 1.0 : learnable ? LEARNABLE_OPACITY : UNLEARNED_OPACITY);
    const QString tip =
        json::text(definition, "name", _skill_id) + "\n" + (learned > 0 ? LEARNED_TIP : QStringLiteral("点击查看详情"));
    setToolTip(tip);
    _button->setToolTip(tip);
}

QString GameSkillIcon::_level_badge(const QJsonObject& definition, int level) const
{
    // Outside the bars an equipped skill shows "已装" in place of its level. A slot cell skips this,
    // as being in the bar already says so, and goes on to the tier or level.
    if (level > 0 && !is_slot() && _model->location(_skill_id) >= 0) return QStringLiteral("已装");
    if (GameSkillLoadout::is_gongfa(definition)) {
        return level > 0 ? GameSkillLoadout::gongfa_tier_name(level) : QStringLiteral("未悟");
    }
    return level > 0 ? QStringLiteral("Lv.%1").arg(level) : QStringLiteral("未学");
}

void GameSkillIcon::set_pending_mark(bool pending)
{
    _pending = pending;
    if (!pending) {
        // A widget owns its graphics effect: passing null deletes the installed one, and a
        // repeated call with true replaces the old effect instead of stacking a second.
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(PENDING_OPACITY);
    setGraphicsEffect(effect);
}

void GameSkillIcon::set_name_visible(bool visible)
{
    _name->setVisible(visible);
}

QString GameSkillIcon::level_text() const
{
    return _level_badge_label != nullptr ? _level_badge_label->text() : QString();
}

QString GameSkillIcon::hint_text() const
{
    return _hint != nullptr ? _hint->text() : QString();
}

QString GameSkillIcon::kind_text() const
{
    return _kind_badge != nullptr ? _kind_badge->text() : QString();
}

double GameSkillIcon::button_opacity() const
{
    // Without badges there is no effect to ask, so an empty slot answers as fully opaque.
    return _face_opacity != nullptr ? _face_opacity->opacity() : 1.0;
}

void GameSkillIcon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _elide_name();
}

void GameSkillIcon::_elide_name()
{
    // Cuts the stored full name, not the label's present text, so letters lost in a narrow cell
    // come back when it widens. Widths below MIN_WIDTH are treated as MIN_WIDTH.
    _name->setText(_name->fontMetrics().elidedText(_name_text, Qt::ElideRight, std::max(width(), MIN_WIDTH)));
}

void GameSkillIcon::mousePressEvent(QMouseEvent* event)
{
    // Accepting the left press makes Qt send the matching release to this cell. Other buttons are
    // left unaccepted and pass on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void GameSkillIcon::mouseReleaseEvent(QMouseEvent* event)
{
    // Sliding off the cell before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _on_clicked();
}

// A release that ends a drag is never a tap: neither the one from this cell nor any other.
void GameSkillIcon::_on_clicked()
{
    const drag_controller* drags = drag_controller::current();
    // _dragging covers this cell's own drag, even when the controller has already ended it in this
    // frame; active() covers a drag that is still running from elsewhere.
    if (_dragging || (drags != nullptr && drags->active())) return;
    if (_skill_id.isEmpty()) {
        // An empty slot has no skill to show: its details are how to fill it.
        FloatingTips().show_tip(QStringLiteral("%1 尚未配置技能，将%2技能拖入此栏即可配置")
                                    .arg(_name_text, _slot_kind == "passive" ? QStringLiteral("被动")
                                                                             : QStringLiteral("主动")));
        return;
    }
    Q_EMIT selected(_skill_id);
}

drag_source::start GameSkillIcon::begin_drag(QWidget* pressed)
{
    // An empty start refuses the drag: there must be a loadout and a skill, and the press must
    // have landed on this cell or on a widget inside it.
    if (_model == nullptr || _skill_id.isEmpty() || (pressed != this && !isAncestorOf(pressed))) {
        return {};
    }
    _dragging = true;
    _watch_drag_end();
    auto payload = std::make_shared<player_skill_payload>();
    payload->model = _model;
    payload->id = _skill_id;
    // For a cell outside the bars this is false and source_index is -1, so the receiver can tell a
    // skill pulled out of a slot from one picked in a list.
    payload->from_slot = is_slot();
    payload->source_kind = _slot_kind;
    payload->source_index = _slot_index;
    return {payload, _make_preview()};
}

// The flag outlives the drag until the end of its frame, so the release that dropped it
// cannot count as a tap on this cell.
void GameSkillIcon::_watch_drag_end()
{
    drag_controller* drags = drag_controller::current();
    if (drags == nullptr) return;
    // Connected anew for each drag and dropped after one signal, so connections don't pile up over
    // many drags. With this cell as context, Qt also removes the connection if the cell is
    // destroyed first.
    connect(
        drags, &drag_controller::drag_ended, this,
        [this] {
            // The cell may be destroyed between the end of the drag and the end of the frame, so
            // the deferred call holds a guarded pointer and not a bare this.
            QPointer<GameSkillIcon> self(this);
            FrameClock::instance().defer_to_frame_end([self] {
                if (self != nullptr) self->_dragging = false;
            });
        },
        Qt::SingleShotConnection);
}

QWidget* GameSkillIcon::_make_preview() const
{
    // Made without a parent and handed out in the result of begin_drag(). It carries the icon
    // stretched over its whole face or, without an icon, the full name, not the shortened one.
    auto* preview = new QPushButton;
    preview->setFixedSize(MIN_WIDTH, BUTTON_SIDE);
    preview->setStyleSheet(BUTTON_STYLE);
    const QPixmap icon = GameIconLibrary::texture("skills", _skill_id);
    if (!icon.isNull()) {
        preview->setIcon(icon.scaled(preview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        preview->setIconSize(preview->size());
    } else {
        set_pixel_size(preview, PREVIEW_FONT);
        preview->setText(_name_text);
    }
    return preview;
}

bool GameSkillIcon::take_drop(QWidget* under, drag_payload& payload)
{
    auto* skill = dynamic_cast<player_skill_payload*>(&payload);
    // Only the button square takes a drop, not the name line. The payload must come from the same
    // loadout, since its id is looked up and equipped in this cell's model, and the loadout must
    // accept the skill for this very slot.
    if (skill == nullptr || under != _button || !is_slot() || _model == nullptr || skill->model != _model ||
        !_model->accepts(skill->id, _slot_kind, _slot_index)) {
        return false;
    }
    // The drop counts as taken even if equip() reports failure; the payload's handled flag carries
    // that result back to the drag's source.
    skill->handled = _model->equip(skill->id, _slot_kind, _slot_index);
    return true;
}
