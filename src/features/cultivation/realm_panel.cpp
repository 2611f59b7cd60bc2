/*
 * Shows the current realm, the cost and plan of the next one, and the buttons that start a
 * breakthrough. Widgets are built on the first show; after that _refresh redraws them from a fresh
 * realm_plan whenever the model changes, a stepper moves, the guard count differs or the send lock
 * ends. The player's portions live in _choice, which _refresh trims against the plan before
 * drawing. Starting goes through _ask, which shows a confirmation, and then _send, which emits the
 * request and locks the button for a while. The cards and footer are built once and moved between
 * a wide and a narrow frame.
 */
#include "features/cultivation/realm_panel.h"

#include "client/state/feature_unlocks.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/game_unlock_mark.h"
#include "features/cultivation/realm_guards.h"
#include "features/cultivation/realm_stepper.h"
#include "features/cultivation/realm_texts.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/widget_font.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

const QColor realm_panel::ENOUGH("#8fd6a8");
const QColor realm_panel::LACKING("#e38b7b");
const QColor realm_panel::GOLD("#e8c872");
const QColor realm_panel::MUTED = QColor::fromRgbF(0.72f, 0.72f, 0.7f);

namespace {

// The values are positions in the stepper list of _build_next_card, which passes the list index to
// _step. Reordering one without the other would make a stepper change the wrong portion.
enum Stepper { CONDENSE, BOOST, AID };

const QString PRIMARY_STYLE = QStringLiteral(
    "QPushButton { color: #fff3d6; background-color: rgba(140, 110, 51, 0.95); border: 1px solid rgba(242, 217, 153, "
    "0.8);"
    " border-radius: 10px; padding: 0 12px; }"
    "QPushButton:hover { background-color: rgba(153, 120, 56, 0.95); }"
    "QPushButton:pressed { background-color: rgba(107, 82, 38, 1); }"
    "QPushButton:disabled { color: rgb(153, 153, 145); background-color: rgba(51, 51, 48, 0.9);"
    " border-color: rgba(102, 102, 97, 0.6); }");
const QString CARD_STYLE = QStringLiteral(
    "QFrame#RealmCard { background-color: rgba(26, 30, 28, 225); border: 1px solid #6b5a3a; border-radius: 12px; }");
const QString PROGRESS_STYLE = QStringLiteral(
    "QProgressBar { background-color: #1d211f; border: 1px solid #6b5a3a; border-radius: 7px; }"
    "QProgressBar::chunk { background-color: #c9a449; border-radius: 6px; }");

QPushButton* plain_button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumHeight(64);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(plain_button_style::face(12) + plain_button_style::pressed());
    set_pixel_size(button, 22);
    return button;
}

QPushButton* primary_button(const QString& caption, const QString& name, QWidget* parent)
{
    QPushButton* button = plain_button(caption, name, parent);
    // Replaces the whole style sheet set by plain_button; the height, focus policy and font size
    // from there stay.
    realm_panel::_style_primary(button);
    return button;
}

// A card: a framed column with a caption.
QWidget* make_card(const QString& name, const QString& caption, QVBoxLayout*& column)
{
    // Has no parent yet: _apply_layout later places the card in a frame, and moves it out again
    // before that frame is deleted.
    auto* card = new QFrame;
    card->setObjectName("RealmCard");
    // Both cards need the object name RealmCard for the style selector, so this property is what
    // tells them apart.
    card->setProperty("card_name", name);
    card->setStyleSheet(CARD_STYLE);
    column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    QLabel* title = realm_panel::text_label(26, card, QColor("#e6c67e"));
    title->setText(caption);
    column->addWidget(title);
    return card;
}

QScrollArea* scroller(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of the content, so deleting the area also deletes the column
    // and the parts still in it.
    area->setWidget(content);
    return area;
}

QWidget* column_of(const QList<QWidget*>& parts)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* part : parts) {
        layout->addWidget(part);
    }
    // The stretch takes up spare height, so short cards stay at the top instead of being pulled
    // apart.
    layout->addStretch(1);
    return column;
}

}  // namespace

realm_panel::realm_panel(QWidget* parent) : cultivation_panel(parent) {}

realm_panel::~realm_panel() = default;

void realm_panel::_style_primary(QPushButton* button)
{
    button->setStyleSheet(PRIMARY_STYLE);
}

QLabel* realm_panel::text_label(int pixel_size, QWidget* parent, const QColor& colour)
{
    auto* label = new QLabel(parent);
    // Plain text keeps names and summaries that contain markup characters from being rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Presses on a label go through to the widget beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    alchemy_colours::set_text_colour(label, colour);
    set_pixel_size(label, pixel_size);
    return label;
}

void realm_panel::setup(std::shared_ptr<GamePlayerState> model)
{
    // Must come before the model is replaced, or the former model's changes would go on refreshing
    // this panel.
    disconnect(_game_connection);
    _state = std::move(model);
    // Before the first show the model is only stored; _build makes the connection then. This way
    // one connection exists whichever of the two comes first.
    if (_built && _state) {
        _game_connection = connect(_state.get(), &GamePlayerState::game_changed, this, &realm_panel::_refresh);
        _refresh();
    }
}

void realm_panel::attach_world(GameWorldStream* world)
{
    _world = world;
    // Seeds the count at once, so the rate and notes do not wait for the next timed check in
    // _on_frame.
    _guards = live_guards();
    if (_built) {
        _refresh();
    }
}

qint64 realm_panel::live_guards() const
{
    if (!_state || !_world) {
        return 0;
    }
    // The ceiling comes from the cultivation section and is 3 when that section does not name one.
    const qint64 max_guard = json::integer(_state->game.object("cultivation"), "max_guard", 3);
    return realm_guards::count(_state->get_party_members(), _world->entities(), _world->self_id(), max_guard);
}

realm_plan realm_panel::_plan_now() const
{
    if (!_state) {
        return realm_plan({}, {}, {}, 0);
    }
    return realm_plan(_state->game.object("cultivation"), _state->game.array("items"),
                      json::object(_state->cultivation, "item_names"), json::integer(_state->currencies, "spirit"));
}

QJsonArray realm_panel::gift_rows() const
{
    return _state ? _state->game.array("breakthrough_gifts") : QJsonArray();
}

QList<realm_plan::Carry> realm_panel::aid_carry(const QJsonObject& realm, qint64 count) const
{
    // Only the given realm and the bag are passed; the names stay empty and the spirit amount 0,
    // as the caller asks for the carried items and not for their texts or the price.
    return realm_plan(realm, _state ? _state->game.array("items") : QJsonArray(), {}, 0).aid_carry(count);
}

QString realm_panel::aid_carry_text(const QJsonObject& realm, qint64 count) const
{
    const QJsonArray bag = _state ? _state->game.array("items") : QJsonArray();
    const QJsonObject names = _state ? json::object(_state->cultivation, "item_names") : QJsonObject();
    return realm_plan(realm, bag, names, 0).aid_carry_text(count);
}

void realm_panel::set_paused(bool paused)
{
    _paused = paused;
    // Frames never start before the widgets exist. A pause set earlier is kept in _paused and read
    // by _build.
    _set_frames(_built && !paused);
}

void realm_panel::_set_frames(bool on)
{
    // Without this check a repeated call would connect a second time, and _on_frame would then run
    // twice per frame and count the guard time double.
    if (on == _frames_on) {
        return;
    }
    _frames_on = on;
    if (on) {
        _frame_connection = connect(&FrameClock::instance(), &FrameClock::frame, this, &realm_panel::_on_frame);
    } else {
        disconnect(_frame_connection);
    }
}

void realm_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Building waits for the first show. _build ends with its own refresh, hence the return.
    if (!_built) {
        _build();
        return;
    }
    // Catches up on a refresh that was skipped while the panel was hidden. Qt already reports the
    // widget as visible inside its show event, so _refresh gets past its visibility check.
    if (_missed) {
        _refresh();
    }
}

void realm_panel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!_built) {
        return;
    }
    const bool wide = prefer_wide || width() >= WIDE_WIDTH;
    if (wide != _wide) {
        // Re-parenting the cards while Qt is still delivering this resize is unsafe.
        QPointer<realm_panel> self(this);
        // The guarded pointer covers a panel destroyed before the frame ends. The width is read
        // again in the callback because further resizes may have come in meanwhile; if the layout
        // then already fits, _apply_layout does nothing.
        FrameClock::instance().defer_to_frame_end([self] {
            if (self) {
                self->_apply_layout(self->prefer_wide || self->width() >= WIDE_WIDTH);
            }
        });
    }
}

void realm_panel::_build()
{
    // Set before anything else because _refresh, called at the end, returns at once while this is
    // false.
    _built = true;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _current_card = _build_current_card();
    _next_card = _build_next_card();
    _footer = _build_footer();
    _wide = !prefer_wide;  // forces the first layout
    _apply_layout(prefer_wide);
    if (_state) {
        _game_connection = connect(_state.get(), &GamePlayerState::game_changed, this, &realm_panel::_refresh);
    }
    // Honours a set_paused call that came before the panel was built.
    _set_frames(!_paused);
    _refresh();
}

QWidget* realm_panel::_build_current_card()
{
    QVBoxLayout* column = nullptr;
    QWidget* card = make_card("current", QStringLiteral("当前境界"), column);
    _summary = text_label(24, card);
    _summary->setObjectName("Summary");
    column->addWidget(_summary);
    _progress = new QProgressBar(card);
    _progress->setObjectName("Progress");
    _progress->setTextVisible(false);
    _progress->setFixedHeight(16);
    _progress->setStyleSheet(PROGRESS_STYLE);
    column->addWidget(_progress);
    _quality = text_label(20, card, GOLD);
    _quality->setObjectName("QualityLine");
    column->addWidget(_quality);
    _growth = text_label(20, card);
    _growth->setObjectName("GrowthText");
    column->addWidget(_growth);
    _gift_box = new QWidget(card);
    _gift_box->setObjectName("GiftBox");
    auto* gifts = new QVBoxLayout(_gift_box);
    gifts->setContentsMargins(0, 0, 0, 0);
    gifts->setSpacing(8);
    // Stays hidden until _refresh_gifts finds gifts to list.
    _gift_box->hide();
    column->addWidget(_gift_box);
    return card;
}

QWidget* realm_panel::_build_next_card()
{
    QVBoxLayout* column = nullptr;
    QWidget* card = make_card("next", QStringLiteral("下一境界"), column);
    _grid_box = new QWidget(card);
    _grid_box->setObjectName("CostGrid");
    _grid = new QGridLayout(_grid_box);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(6);
    column->addWidget(_grid_box);
    _plan_box = new QWidget(card);
    _plan_box->setObjectName("PlanBox");
    auto* plan = new QVBoxLayout(_plan_box);
    plan->setContentsMargins(0, 0, 0, 0);
    plan->setSpacing(12);
    _condense = new realm_stepper("CondenseStepper", _plan_box);
    _boost = new realm_stepper("BoostStepper", _plan_box);
    _aid = new realm_stepper("AidStepper", _plan_box);
    // Keep this order in step with the Stepper enum, as the index is what _step receives.
    const QList<realm_stepper*> steppers{_condense, _boost, _aid};
    for (int which = 0; which < steppers.size(); ++which) {
        plan->addWidget(steppers[which]);
        // The index is captured by value, since the loop variable is gone by the time a stepper
        // fires.
        connect(steppers[which], &realm_stepper::stepped, this, [this, which](int delta) { _step(which, delta); });
    }
    _rate = text_label(20, _plan_box, GOLD);
    _rate->setObjectName("RateText");
    plan->addWidget(_rate);
    column->addWidget(_plan_box);
    _notes = text_label(19, card, MUTED);
    _notes->setObjectName("Notes");
    column->addWidget(_notes);
    return card;
}

QWidget* realm_panel::_build_footer()
{
    auto* footer = new QWidget;
    footer->setObjectName("Footer");
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _action_row = new QWidget(footer);
    auto* actions = new QHBoxLayout(_action_row);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    _alchemy = plain_button(QStringLiteral("炼丹"), "AlchemyButton", _action_row);
    _alchemy->setMinimumWidth(132);
    _alchemy->setToolTip(QStringLiteral("丹师等级、丹方与开炉（需在青州城炼丹公会开炉）"));
    _start = primary_button(QStringLiteral("突破境界"), "StartButton", _action_row);
    actions->addWidget(_alchemy);
    actions->addWidget(_start, 1);
    column->addWidget(_action_row);
    // The confirmation takes the place of the action row: _ask shows one and hides the other, and
    // _close_confirmation swaps them back.
    _confirm_box = new QWidget(footer);
    _confirm_box->setObjectName("ConfirmBox");
    auto* confirm = new QVBoxLayout(_confirm_box);
    confirm->setContentsMargins(0, 0, 0, 0);
    _confirm_text = text_label(20, _confirm_box);
    _confirm_text->setObjectName("ConfirmText");
    confirm->addWidget(_confirm_text);
    auto* buttons = new QHBoxLayout;
    _confirm = primary_button(QStringLiteral("确认突破"), "ConfirmButton", _confirm_box);
    _cancel = plain_button(QStringLiteral("暂不突破"), "CancelButton", _confirm_box);
    buttons->addWidget(_confirm);
    buttons->addWidget(_cancel);
    confirm->addLayout(buttons);
    _confirm_box->hide();
    column->addWidget(_confirm_box);
    connect(_alchemy, &QPushButton::clicked, this, [this] {
        // Asks the host to close its dialog first, so directly connected listeners handle the
        // closing before the alchemy request.
        Q_EMIT dialog_close_requested();
        Q_EMIT alchemy_requested();
    });
    connect(_start, &QPushButton::clicked, this, &realm_panel::_ask);
    connect(_confirm, &QPushButton::clicked, this, &realm_panel::_send);
    connect(_cancel, &QPushButton::clicked, this, &realm_panel::_close_confirmation);
    return footer;
}

void realm_panel::_apply_layout(bool wide)
{
    // Makes repeated calls cheap, and lets the deferred call from resizeEvent run even if the
    // layout has meanwhile become right.
    if (wide == _wide) {
        return;
    }
    _wide = wide;
    // The cards and the footer outlive the frame that holds them.
    for (QWidget* part : {_current_card, _next_card, _footer}) {
        // Detaching has to come before the delete below, which would otherwise destroy the cards
        // and footer as children of the old frame and leave the members dangling.
        part->setParent(nullptr);
    }
    delete _frame;
    _frame = new QWidget(this);
    _frame->setObjectName(wide ? "WideLayout" : "NarrowLayout");
    if (wide) {
        auto* row = new QHBoxLayout(_frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        // The stretch factors share the width 100 to 115: a row of 876 pixels has 860 left after
        // the spacing, giving 400 and 460 if the minimum sizes allow it.
        row->addWidget(scroller(column_of({_current_card})), 100);
        auto* right = new QWidget;
        auto* right_column = new QVBoxLayout(right);
        right_column->setContentsMargins(0, 0, 0, 0);
        right_column->addWidget(scroller(column_of({_next_card})), 1);
        // The footer sits outside the scroll area, so the start button and the confirmation stay
        // in view while the card scrolls.
        right_column->addWidget(_footer);
        row->addWidget(right, 115);
    } else {
        auto* column = new QVBoxLayout(_frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        column->addWidget(scroller(column_of({_current_card, _next_card})), 1);
        column->addWidget(_footer);
    }
    layout()->addWidget(_frame);
    // Changing a widget's parent hides it in Qt, so the footer is shown again once it has its new
    // place.
    _footer->show();
}

void realm_panel::_on_frame(double dt_seconds)
{
    // Zero means no lock. _refresh tests for zero and not for the time, so the start button can
    // come back only after this branch has cleared the value; while frames are paused the lock
    // therefore stays.
    if (_lock_until_ms > 0.0 && MonotonicClock::instance().now_ms() >= _lock_until_ms) {
        _lock_until_ms = 0.0;
        _refresh();
    }
    _guard_timer += dt_seconds;
    // The timer keeps growing while the panel is hidden, so the first frame after a long absence
    // recounts the guards at once.
    if (_guard_timer >= GUARD_EVERY_SECONDS && isVisible()) {
        _guard_timer = 0.0;
        const qint64 guards = live_guards();
        // Members move without any change to the game model, so the count is polled, but the panel
        // is redrawn only when the number differs.
        if (guards != _guards) {
            _guards = guards;
            _refresh();
        }
    }
}

void realm_panel::_refresh()
{
    if (!_built) {
        return;
    }
    // A hidden panel only notes that it is out of date; showEvent does the work later.
    if (!isVisible()) {
        _missed = true;
        return;
    }
    _missed = false;
    _refresh_gifts();
    const realm_plan plan = _plan_now();
    const QJsonObject unlocks{{"unlocks", _state ? _state->game.value("unlocks") : QJsonValue()}};
    GameUnlockMark::set_lock(_alchemy, feature_unlocks::locked(unlocks, feature_unlocks::ALCHEMY));
    _summary->setText(realm_texts::summary(plan));
    const bool active = json::text(json::object(plan.section(), "attempt"), "status") == "active";
    _start->setText(active ? QStringLiteral("正在渡劫") : QStringLiteral("突破境界"));
    // The first part of the condition, covering a running attempt, a missing next realm and the
    // send lock. The amounts are tested at the end, after the choice has been trimmed.
    bool can_start = !active && plan.has_next() && _lock_until_ms <= 0.0;
    const QString quality = realm_texts::quality_line(plan);
    _quality->setText(quality);
    _quality->setVisible(!quality.isEmpty());
    // With no next realm the bar is emptied and the plan and growth hidden. The grid is still
    // refreshed, because that call removes the rows left from the former realm.
    if (!plan.has_next()) {
        _refresh_grid(plan);
        _plan_box->hide();
        _growth->hide();
        _progress->setRange(0, 1);
        _progress->setValue(0);
        _notes->setText(realm_texts::notes(plan, _choice, _guards));
        _start->setEnabled(false);
        return;
    }
    // Portions picked for one realm must not carry over to the next, so a new target starts from
    // an empty choice.
    if (!_has_plan_target || _plan_target != plan.target()) {
        _has_plan_target = true;
        _plan_target = plan.target();
        _choice = {};
    }
    // Done on each full refresh because the bag may have shrunk since the portions were picked.
    // _step also relies on it for the upper bound.
    _choice = plan.trimmed(_choice);
    // The bar counts in thousandths of the need, so 64-bit amounts fit its whole numbers; it is
    // full only once the need is met.
    const qint64 need = std::max<qint64>(1, plan.need());
    const double share = checked_number::ratio(static_cast<double>(plan.value()), static_cast<double>(need));
    _progress->setRange(0, 1000);
    // The clamp stops short of full: 9999 of 10000 shows 999 thousandths, and 1000 appears only
    // when the need is really met.
    _progress->setValue(plan.value() >= need ? 1000 : std::clamp(checked_number::whole<int>(share * 1000.0), 0, 999));
    _refresh_grid(plan);
    _refresh_plan_section(plan);
    _notes->setText(realm_texts::notes(plan, _choice, _guards));
    _growth->setText(realm_texts::growth_text(plan));
    _growth->show();
    const qint64 condensed = plan.condensed(_choice);
    // Condensed cultivation is paid on top of the need: with a need of 1000 and 300 condensed, a
    // value of 1200 is not enough although the bar is already full.
    if (plan.value() < checked_number::add(plan.need(), condensed) || !plan.affordable(_choice)) {
        can_start = false;
    }
    _start->setEnabled(can_start);
}

void realm_panel::_refresh_gifts()
{
    const QJsonArray gifts = gift_rows();
    // The compact JSON text serves as a fingerprint of the list, so refreshes that leave the gifts
    // alone keep the existing rows and buttons.
    const QString key = QString::fromUtf8(json::compact(gifts));
    if (_gift_key_set && key == _gift_key) {
        return;
    }
    _gift_key_set = true;
    _gift_key = key;
    _gift_buttons.clear();
    for (QWidget* child : _gift_box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden at once but deleted later, because this may run while a claim button is still
        // delivering its click.
        child->hide();
        child->deleteLater();
    }
    _gift_box->setVisible(!gifts.isEmpty());
    if (gifts.isEmpty()) {
        return;
    }
    QLabel* caption = text_label(22, _gift_box, QColor("#e6c67e"));
    caption->setText(QStringLiteral("突破礼 · 每个境界一份"));
    _gift_box->layout()->addWidget(caption);
    for (const QJsonValue& entry : gifts) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject gift = entry.toObject();
        auto* row = new QWidget(_gift_box);
        row->setObjectName("GiftRow");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* text = text_label(20, row);
        text->setText(
            QStringLiteral("%1：%2").arg(json::to_text(gift.value("name")), json::to_text(gift.value("summary"))));
        QPushButton* claim = primary_button(QStringLiteral("领取"), "GiftClaim", row);
        claim->setMinimumHeight(52);
        claim->setFixedWidth(110);
        line->addWidget(text, 1);
        line->addWidget(claim);
        _gift_box->layout()->addWidget(row);
        _gift_buttons << claim;
        // Read into its own string for the handler to capture by value; the gift record lives only
        // for this pass of the loop.
        const QString stage = json::to_text(gift.value("stage"));
        connect(claim, &QPushButton::clicked, this, [this, stage] {
            // The action sender refuses a second intent while one is in flight.
            if (_state) {
                Q_EMIT _state->game_requested({{"kind", "breakthrough_gift"}, {"id", stage}, {"quantity", 1}});
            }
        });
    }
}

void realm_panel::_set_grid_row(int row, const QString& name, const QString& value, const QColor* colour)
{
    // The row must already exist, so _refresh_grid matches the number of label pairs to the rows
    // before it calls this.
    auto [name_label, value_label] = _grid_rows.at(row);
    name_label->setText(name);
    value_label->setText(value);
    // A null colour selects the neutral one, used for rows that compare no amounts.
    alchemy_colours::set_text_colour(value_label, colour != nullptr ? *colour : QColor("#eadfc6"));
}

void realm_panel::_refresh_grid(const realm_plan& plan)
{
    struct Row {
        QString name;
        QString value;
        bool coloured;
        bool enough;
    };
    QList<Row> rows;
    if (plan.has_next()) {
        const realm_plan::Choice& choice = _choice;
        const qint64 condensed = plan.condensed(choice);
        // The same sum decides the start button in _refresh, so the row's colour and the button
        // agree on the cultivation amount.
        const qint64 required = checked_number::add(plan.need(), condensed);
        const auto pair = [](qint64 held, qint64 wanted) { return amount(held) + " / " + amount(wanted); };
        rows.append({QStringLiteral("下一境界"), json::text(plan.next(), "name"), false, true});
        rows.append({condensed > 0 ? QStringLiteral("所需修为（含凝练）") : QStringLiteral("所需修为"),
                     pair(plan.value(), required), true, plan.value() >= required});
        const qint64 spirit = json::integer(plan.next(), "spirit");
        rows.append({QStringLiteral("灵石"), pair(plan.spirit(), spirit), true, plan.spirit() >= spirit});
        // The costs depend on the chosen portions, so a step can change the number of rows as well
        // as their amounts.
        for (const realm_plan::Cost& cost : plan.costs(choice)) {
            const qint64 held = plan.held_count(cost.id);
            rows.append({plan.item_name(cost.id), pair(held, cost.count), true, held >= cost.count});
        }
    }
    // Labels are rebuilt only when the number of rows changes; otherwise the existing pairs get
    // new texts. With no next realm the list is empty and all pairs are removed.
    if (rows.size() != _grid_rows.size()) {
        // Deleting a label also takes it out of the grid layout, so the new pairs can start again
        // at row 0.
        for (auto [name_label, value_label] : _grid_rows) {
            delete name_label;
            delete value_label;
        }
        _grid_rows.clear();
        for (int row = 0; row < rows.size(); ++row) {
            QLabel* name_label = text_label(20, _grid_box, MUTED);
            name_label->setObjectName("CostName");
            QLabel* value_label = text_label(20, _grid_box);
            value_label->setObjectName("CostValue");
            value_label->setWordWrap(false);
            value_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            _grid->addWidget(name_label, row, 0);
            _grid->addWidget(value_label, row, 1);
            _grid_rows.append(qMakePair(name_label, value_label));
        }
    }
    for (int row = 0; row < rows.size(); ++row) {
        const QColor colour = rows[row].enough ? ENOUGH : LACKING;
        _set_grid_row(row, rows[row].name, rows[row].value, rows[row].coloured ? &colour : nullptr);
    }
}

void realm_panel::_refresh_plan_section(const realm_plan& plan)
{
    _plan_box->show();
    // All three are hidden first, then those that apply are shown: condensing and boost for a
    // minor step, the carried aid for the others. A stepper from the former realm thus cannot
    // linger.
    for (realm_stepper* stepper : {_condense, _boost, _aid}) {
        stepper->hide();
    }
    const QJsonObject& next = plan.next();
    if (plan.minor()) {
        if (json::number(next, "condense_percent") > 0) {
            // The caption names the plan's maximum, while the stepper itself receives
            // condense_limit. The boost and aid steppers follow the same split.
            _condense->set(
                QStringLiteral("凝练修为"),
                QStringLiteral("%1 / %2 成").arg(QString::number(_choice.invest), QString::number(plan.max_invest())),
                realm_texts::condense_detail(plan, _choice), _choice.invest, plan.condense_limit());
            _condense->show();
        }
        if (!plan.boost_item().isEmpty() && json::integer(next, "boost_percent") > 0) {
            _boost->set(
                QStringLiteral("加成 · %1").arg(plan.item_name(plan.boost_item())),
                QStringLiteral("%1 / %2 份").arg(QString::number(_choice.boost), QString::number(plan.max_boost())),
                realm_texts::boost_detail(plan), _choice.boost, plan.boost_limit());
            _boost->show();
        }
    } else if (!plan.aid_item().isEmpty() && plan.aid_max() > 0) {
        _aid->set(QStringLiteral("携带 · %1").arg(plan.item_name(plan.aid_item())),
                  QStringLiteral("%1 / %2 颗").arg(QString::number(_choice.aid), QString::number(plan.aid_max())),
                  realm_texts::aid_detail(plan, _choice), _choice.aid, plan.aid_limit());
        _aid->show();
    }
    _rate->setText(realm_texts::rate_text(plan, _choice, _guards));
}

void realm_panel::_step(int which, int delta)
{
    // Any index other than the first two falls to the aid portion. The sum is held at 0 or above
    // here, and the upper bound is left to the trimming in _refresh.
    qint64* value = which == CONDENSE ? &_choice.invest : which == BOOST ? &_choice.boost : &_choice.aid;
    *value = std::max<qint64>(0, checked_number::add(*value, delta));
    _refresh();
}

void realm_panel::_ask()
{
    const realm_plan plan = _plan_now();
    // Remembers the target the text is about, so _send names that realm even if the model has
    // moved on while the question was open.
    _asked_target = plan.target();
    _confirm_text->setText(realm_texts::confirmation(plan, _choice, _guards));
    _action_row->hide();
    _confirm_box->show();
}

void realm_panel::_close_confirmation()
{
    _confirm_box->hide();
    _action_row->show();
}

void realm_panel::_send()
{
    _close_confirmation();
    // Set before the request is emitted, so a refresh caused by it already finds the lock and
    // leaves the button disabled. The monotonic clock keeps a change of the system time from
    // stretching or cutting the wait.
    _lock_until_ms = MonotonicClock::instance().now_ms() + LOCK_MS;
    // Disabled directly, as this method does not refresh the panel itself.
    _start->setEnabled(false);
    if (_state) {
        const QJsonObject plan{{"invest", _choice.invest}, {"boost", _choice.boost}, {"aid", _choice.aid}};
        Q_EMIT _state->social_requested({{"type", "breakthrough"}, {"slot", _asked_target}, {"plan", plan}});
    }
}

QString realm_panel::display_text() const
{
    // The labels read below do not exist before the first show.
    if (!_built) {
        return {};
    }
    QStringList parts{_summary->text()};
    for (auto [name_label, value_label] : _grid_rows) {
        parts << name_label->text() << value_label->text();
    }
    for (realm_stepper* stepper : {_condense, _boost, _aid}) {
        // Visibility is judged relative to the panel, so the text is complete even while the panel
        // itself is hidden. A stepper inside a hidden plan box is left out too.
        if (stepper->isVisibleTo(this)) {
            parts << stepper->display_text();
        }
    }
    // The rate label is never hidden on its own; it follows the plan box.
    if (_plan_box->isVisibleTo(this)) {
        parts << _rate->text();
    }
    if (_quality->isVisibleTo(this)) {
        parts << _quality->text();
    }
    if (_growth->isVisibleTo(this)) {
        parts << _growth->text();
    }
    parts << _notes->text();
    return parts.join("\n");
}
