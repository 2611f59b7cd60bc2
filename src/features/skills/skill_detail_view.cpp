/*
 * Shows one skill of the loadout as a card with a header, scrolling details and a footer of
 * actions, and rebuilds the whole card from the model on each render. An action sends its request
 * to the model and, where the result is not there yet, records a pending state that the footer
 * shows as progress. A model change that answers the request, or a timeout, clears that state. The
 * view follows the model only while it is shown, and changes arriving within one frame share a
 * single render.
 */
#include "features/skills/skill_detail_view.h"

#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "features/skills/skill_detail_facts.h"
#include "features/skills/skill_detail_sections.h"
#include "features/skills/skill_detail_style.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/popup_style.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using style = skill_detail_style;

const QHash<QString, QString> skill_detail_view::TRIGGERS{
    {"hit", "命中时"}, {"crit", "暴击时"}, {"block", "格挡时"}, {"low_health", "生命低于30%时"}};

namespace {

constexpr int VIEW_FONT = 22;
constexpr int UNAVAILABLE_FONT = 20;
constexpr int FOOTER_MARGIN = 14;
constexpr int FOOTER_SPACING = 10;
constexpr int MUTED_FONT = 18;
constexpr int REASON_FONT = 17;
constexpr int SLOT_FONT = 18;
constexpr int SLOT_SPACING = 6;
constexpr int SLOT_NAME_LENGTH = 3;
constexpr int TIP_NAME_LENGTH = 8;
constexpr QSize UNEQUIP_SIZE{96, 44};
// Levels above this one no longer raise the scale in rank_scale().
constexpr int RANK_LEVELS = 5;
constexpr double RANK_STEP = 0.12;

const QString CARD_STYLE = QStringLiteral("#SkillDetailCard { background-color: #e1e2e7; border-radius: 8px; }");
// The bottom corners repeat the card's 8px radius; square ones would paint over the card's
// rounding.
const QString FOOTER_STYLE = QStringLiteral(
    "#SkillDetailFooter { background-color: #d6d7dd; border-bottom-left-radius: 8px; border-bottom-right-radius: 8px; "
    "}");
// The area and its body are transparent so the card colour shows through, and the bar is reduced
// to its handle by giving the arrow buttons no height.
const QString SCROLL_STYLE = QStringLiteral(
    "QScrollArea { background: transparent; border: none; } #SkillDetailBody { background: transparent; }"
    "QScrollBar:vertical { width: 6px; background: transparent; margin: 4px 2px 4px 0; }"
    "QScrollBar::handle:vertical { background: #b4b6bc; border-radius: 2px; min-height: 32px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

// The height a part needs at a width: its height for that width when it wraps, else its hint.
int needed_height(const QWidget* part, int width)
{
    const int hinted = part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height();
    return std::max(hinted, part->minimumSizeHint().height());
}

// Falls back to the id when the catalog has no name for the skill, so a filled slot still shows
// some text.
QString skill_name(const GameSkillLoadout& model, const QString& id)
{
    return json::text(model.catalog().find_skill(id), "name", id);
}

}  // namespace

skill_detail_view::skill_detail_view(QWidget* parent) : QWidget(parent), _timer(this)
{
    setObjectName("SkillDetailView");
    // Installs the layout that _clear() and the two card builders reach through layout(); it must
    // exist before the first render.
    ink_panel_style::column(this, 0);
}

skill_detail_view::~skill_detail_view() = default;

// Adds 0.12 for each level above the first, up to level 5: level 1 gives 1.0, level 3 gives 1.24,
// and level 5 and above give 1.48. The outer max keeps level 0 at 1.0 instead of 0.88.
double skill_detail_view::rank_scale(int level)
{
    return std::max(1.0, 1.0 + RANK_STEP * (std::min(level, RANK_LEVELS) - 1));
}

int skill_detail_view::preferred_height(QSize view)
{
    // A square view counts as landscape, since only a height strictly above the width picks the
    // portrait cap.
    const int cap = view.height() > view.width() ? PORTRAIT_HEIGHT : LANDSCAPE_HEIGHT;
    return std::min(cap, static_cast<int>(HEIGHT_SHARE * view.height()));
}

// ---- dialog content protocol

std::optional<int> skill_detail_view::dialog_measure_height() const
{
    // Before the first render, and for the card shown when the skill is unavailable, there is no
    // scroll area to measure.
    if (_card == nullptr || _scroll == nullptr || _details == nullptr) return MINIMUM_MEASURE;
    // A card that has not been laid out may have no width yet, so the preferred width stands in
    // for it.
    const int width = _card->width() > 0 ? _card->width() : PREFERRED_WIDTH;
    int needed = 0;
    // Adds up the header and footer but skips the scroll area, whose own hint says little about
    // its content. The full height of the details is added below, so the result is what the card
    // needs to show everything without scrolling. Only direct children count, or nested widgets
    // would be added twice.
    for (const QWidget* part : _card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part != _scroll && !part->isHidden()) needed += needed_height(part, width);
    }
    // The text wraps in what the scroll bar leaves over; measuring at the full card width could
    // miss a wrapped line.
    const int body_width = std::max(0, width - _scroll->verticalScrollBar()->sizeHint().width());
    needed += needed_height(_details, body_width);
    return std::max(MINIMUM_MEASURE, needed);
}

std::optional<bool> skill_detail_view::dialog_contains_point(QPoint window_point) const
{
    if (_card == nullptr || !_card->isVisible()) return false;
    // The point is in window coordinates, so the card's corner is mapped to the same system before
    // the test.
    const QPoint origin = _card->mapTo(_card->window(), QPoint(0, 0));
    return QRect(origin, _card->size()).contains(window_point);
}

void skill_detail_view::set_dialog_body_height(int height)
{
    setMinimumHeight(height);
}

// ---- entering and leaving the screen

void skill_detail_view::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window returns;
    // the view was not reopened, so nothing is rebuilt.
    if (event->spontaneous()) return;
    setFont(style::font(VIEW_FONT));
    // The stored connection keeps a repeated show from connecting twice, which would call the
    // handler twice for each change.
    if (!_following && model != nullptr) {
        _following = connect(model, &GameSkillLoadout::changed, this, &skill_detail_view::_on_model_changed);
    }
    // Also catches up on changes the model made while the view was hidden and not connected.
    _render();
}

void skill_detail_view::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    disconnect(_following);
    // Reset so that the check in showEvent() connects again next time.
    _following = {};
}

// ---- pending requests

void skill_detail_view::_start_pending(const pending_state& state)
{
    _pending = state;
    // Stops the earlier countdown first; otherwise it could fire during the new request and wipe
    // its state.
    _timer.clear();
    // If no answer arrives in time the progress text goes away and the buttons become usable
    // again. The model is not told.
    _timer.after(PENDING_MS, [this] {
        _pending = {};
        _render();
    });
}

void skill_detail_view::_drop_pending()
{
    _pending = {};
    _timer.clear();
}

// Compares the model with what the request was meant to change. A learn sent at level 2 stays
// pending through changes that leave the level at 2 and ends once it is 3. With nothing pending
// the result is true, which makes the drop in _on_model_changed() harmless. The model must not be
// null.
bool skill_detail_view::_pending_answered() const
{
    if (_pending.kind == "learn") return model->level(skill_id) != _pending.level;
    if (_pending.kind == "equip") return model->slot(_pending.slot_kind, _pending.slot) == skill_id;
    if (_pending.kind == "unequip") return model->location(skill_id) < 0;
    return true;
}

void skill_detail_view::_on_model_changed()
{
    if (model != nullptr && _pending_answered()) _drop_pending();
    _queue_render();
}

// ---- actions

void skill_detail_view::learn()
{
    if (model == nullptr || !model->can_learn(skill_id)) return;
    // Set before the request goes out, so the old level is recorded and a change signalled from
    // inside the request already finds the pending state it answers.
    _start_pending({QStringLiteral("learn"), model->level(skill_id), {}, -1});
    model->request_learning(skill_id);
    _render();
}

void skill_detail_view::equip_into(const QString& slot_kind, int index)
{
    if (model == nullptr) return;
    // A server-managed loadout sends the equip again, so the skill's own slot can be confirmed.
    if (model->slot(slot_kind, index) == skill_id && !model->server_managed()) return;
    if (model->equip(skill_id, slot_kind, index)) {
        // The slot tells whether the model applied the change within the call. If it did, nothing
        // is left to wait for; if not, the slot shows progress until a change confirms it. A
        // refused equip leaves the pending state as it was.
        if (model->slot(slot_kind, index) == skill_id) {
            _drop_pending();
        } else {
            _start_pending({QStringLiteral("equip"), 0, slot_kind, index});
        }
    }
    _render();
}

void skill_detail_view::unequip()
{
    if (model == nullptr || model->location(skill_id) < 0) return;
    if (model->unequip(skill_id)) {
        // As with equipping, a skill still located in a slot after an accepted call means the
        // answer is yet to come.
        if (model->location(skill_id) >= 0) {
            _start_pending({QStringLiteral("unequip"), 0, {}, -1});
        } else {
            _drop_pending();
        }
    }
    _render();
}

// ---- rendering

void skill_detail_view::_queue_render()
{
    if (_render_queued) return;
    _render_queued = true;
    // The view may be destroyed before the frame ends, so the callback holds a guarded pointer.
    const QPointer<skill_detail_view> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (self == nullptr) return;
        // Cleared before rendering, so a change raised during the render can queue another one.
        self->_render_queued = false;
        self->_render();
    });
}

void skill_detail_view::_render()
{
    // A render queued or timed before the view was hidden ends here; showEvent() renders again.
    if (!isVisible()) return;
    // Read before _clear(), which drops the scroll area.
    const int position = _scroll != nullptr ? _scroll->verticalScrollBar()->value() : 0;
    _clear();
    const QJsonObject skill = model != nullptr ? model->catalog().find_skill(skill_id) : QJsonObject();
    // A null model also ends up here through the empty object, so the other branch can dereference
    // the model.
    if (skill.isEmpty()) {
        _build_unavailable();
    } else {
        _build_card(skill_detail_facts::of(*model, skill_id));
    }
    _restore_scroll(position);
    // Sent after the new card is in place, so a listener that measures the content gets the new
    // height.
    Q_EMIT dialog_layout_changed();
}

void skill_detail_view::_clear()
{
    if (_card == nullptr) return;
    // Later, not now: the render may run inside a press of one of the card's buttons.
    _card->hide();
    // Taken out of the layout at once, since the replacement card is added before the old one is
    // deleted.
    layout()->removeWidget(_card);
    _card->setParent(nullptr);
    _card->deleteLater();
    // The scroll area and details die with the card, so all three pointers are reset together and
    // no measurement or hit test touches the outgoing card.
    _card = nullptr;
    _scroll = nullptr;
    _details = nullptr;
}

// Leaves _scroll and _details null, so dialog_measure_height() answers with its minimum.
void skill_detail_view::_build_unavailable()
{
    _card = new QFrame(this);
    _card->setObjectName("SkillDetailCard");
    _card->setStyleSheet(CARD_STYLE);
    ink_panel_style::column(_card, 0, FOOTER_MARGIN);
    style::label(_card, QStringLiteral("技能资料暂不可用"), UNAVAILABLE_FONT, style::BODY);
    popup_style::apply(_card);
    layout()->addWidget(_card);
    _card->show();
}

void skill_detail_view::_build_card(const skill_detail_facts& facts)
{
    // Assigned before the parts are built, because _build_footer() uses it as the parent.
    _card = new QFrame(this);
    _card->setObjectName("SkillDetailCard");
    _card->setStyleSheet(CARD_STYLE);
    QVBoxLayout* column = ink_panel_style::column(_card, 0);
    column->addWidget(skill_detail_sections::header(facts, _card));
    _scroll = new QScrollArea(_card);
    _scroll->setObjectName("SkillDetailScroll");
    // Makes the details follow the viewport's width, so long text wraps; the horizontal bar is off
    // and could not reveal what sticks out.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(SCROLL_STYLE);
    _scroll->viewport()->setAutoFillBackground(false);
    _details = skill_detail_sections::details(facts);
    // The scroll area takes ownership of the details here.
    _scroll->setWidget(_details);
    // The only part with stretch: it takes the spare height and scrolls when space is short, while
    // header and footer stay in view.
    column->addWidget(_scroll, 1);
    column->addWidget(_build_footer(facts));
    popup_style::apply(_card);
    layout()->addWidget(_card);
    // A child created after its parent is on screen starts hidden.
    _card->show();
}

void skill_detail_view::_restore_scroll(int position)
{
    const QPointer<skill_detail_view> self(this);
    // Null for the unavailable card, and cleared if the card is deleted before the frame ends;
    // either way there is nothing to scroll.
    const QPointer<QScrollArea> scroll(_scroll);
    FrameClock::instance().defer_to_frame_end([self, scroll, position] {
        if (self == nullptr || scroll == nullptr) return;
        // The new body's scroll range exists once its layout ran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The bar clamps the value to its range, so a body that became shorter ends up at its
        // bottom.
        scroll->verticalScrollBar()->setValue(position);
    });
}

// ---- footer

QWidget* skill_detail_view::_build_footer(const skill_detail_facts& facts)
{
    auto* footer = new QFrame(_card);
    footer->setObjectName("SkillDetailFooter");
    footer->setStyleSheet(FOOTER_STYLE);
    ink_panel_style::column(footer, FOOTER_SPACING, FOOTER_MARGIN);
    if (!facts.listed) {
        style::label(footer,
                     facts.artifact ? QStringLiteral("法宝神通：认主本命法宝后在第6技能槽施放")
                                    : QStringLiteral("圆满神通自动生效，无需装配"),
                     MUTED_FONT, style::MUTED);
        return footer;
    }
    if (facts.gongfa && !facts.learned()) {
        style::label(footer, QStringLiteral("前往藏经阁参悟功法，入门后可装配到主动栏"), MUTED_FONT, style::MUTED);
        return footer;
    }
    if (!facts.gongfa && !facts.at_max()) _add_learn(facts, footer);
    if (facts.learned()) _add_slots(facts, footer);
    return footer;
}

void skill_detail_view::_add_learn(const skill_detail_facts& facts, QWidget* footer)
{
    const bool learning = _pending.kind == "learn";
    QString caption = QStringLiteral("修习中…");
    if (!learning) {
        caption = facts.learned() ? QStringLiteral("升级到 Lv.%1").arg(facts.level + 1) : QStringLiteral("学习");
        caption += QStringLiteral(" · 消耗 ");
        // A skill without a profession costs one book at any level. Otherwise the price in points
        // equals the level being reached: going from level 2 to 3 costs 3.
        caption += facts.profession().isEmpty() ? QStringLiteral("1 本秘籍")
                                                : QStringLiteral("%1 技能点").arg(facts.level + 1);
    }
    QPushButton* button = style::button(footer, caption, true);
    button->setObjectName("LearnButton");
    const QString reason = model->learn_block_reason(skill_id);
    // Disabled while a request runs, which prevents sending it twice, and whenever the model gives
    // a reason against learning. That reason is shown below the button, but not during a request.
    button->setEnabled(!learning && reason.isEmpty());
    connect(button, &QPushButton::clicked, this, &skill_detail_view::learn);
    if (!learning && !reason.isEmpty()) {
        style::label(footer, reason, REASON_FONT, style::FAULT)->setObjectName("LearnBlockReason");
    }
}

void skill_detail_view::_add_slots(const skill_detail_facts& facts, QWidget* footer)
{
    auto* heading = new QWidget(footer);
    auto* heading_row = new QHBoxLayout(heading);
    heading_row->setContentsMargins(0, 0, 0, 0);
    style::label(heading, QStringLiteral("装配到%1栏（点选位置）").arg(facts.bar_name()), MUTED_FONT, style::MUTED);
    // A negative location means the skill sits in no slot, so there is nothing to remove.
    if (model->location(skill_id) >= 0) {
        const bool removing = _pending.kind == "unequip";
        QPushButton* button =
            style::button(heading, removing ? QStringLiteral("卸下中…") : QStringLiteral("卸下"), false);
        button->setObjectName("UnequipButton");
        // Replaces the taller minimum height that style::button() has set.
        button->setFixedSize(UNEQUIP_SIZE);
        button->setEnabled(!removing);
        connect(button, &QPushButton::clicked, this, &skill_detail_view::unequip);
    }
    footer->layout()->addWidget(heading);
    auto* row = new QWidget(footer);
    auto* slot_row = new QHBoxLayout(row);
    slot_row->setContentsMargins(0, 0, 0, 0);
    slot_row->setSpacing(SLOT_SPACING);
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) _slot_button(facts, facts.bar(), index, row);
    footer->layout()->addWidget(row);
}

QPushButton* skill_detail_view::_slot_button(const skill_detail_facts& facts, const QString& bar, int index,
                                             QWidget* row)
{
    const QString occupant = model->slot(bar, index);
    // Only the slot that was asked for shows progress; it hides the occupant's name until the
    // answer or the timeout.
    const bool equipping = _pending.kind == "equip" && _pending.slot_kind == bar && _pending.slot == index;
    QString shown = QStringLiteral("—");
    if (equipping) {
        shown = QStringLiteral("装配中");
    } else if (!occupant.isEmpty()) {
        shown = style::cut(skill_name(*model, occupant), SLOT_NAME_LENGTH);
    }
    QPushButton* button =
        style::button(row, QStringLiteral("%1\n").arg(index + 1) + shown, occupant == skill_id, SLOT_FONT);
    button->setObjectName(QStringLiteral("Slot%1").arg(index));
    button->setFixedHeight(SLOT_BUTTON_HEIGHT);
    // Ignoring the text width and giving each button the same stretch keeps the slots equally
    // wide, whatever names they hold.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    static_cast<QHBoxLayout*>(row->layout())->setStretchFactor(button, 1);
    if (occupant == skill_id) {
        button->setToolTip(QStringLiteral("当前位置"));
    } else if (!occupant.isEmpty()) {
        button->setToolTip(QStringLiteral("替换「%1」").arg(style::cut(skill_name(*model, occupant), TIP_NAME_LENGTH)));
    } else {
        button->setToolTip(QStringLiteral("装配到空位"));
    }
    if (facts.active && json::text(facts.skill, "target") == "enemy" && !facts.profession().isEmpty()) {
        button->setProperty(GUIDE_MARK, QString::fromLatin1(GUIDE_TAG));
        GameViewGroups::join(GUIDE_MARK, button);  // the guide looks among the group's members
    }
    // The bar and index are copied into the handler, since the references passed in need not
    // outlive this call.
    connect(button, &QPushButton::clicked, this, [this, bar, index] { equip_into(bar, index); });
    return button;
}
