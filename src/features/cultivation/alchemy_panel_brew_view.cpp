/*
 * Turns brewing statuses into changes of the page. update_brewing asks _brewing what a status
 * means, then adopts a new run, feeds the strip, shows a result or leaves the view. Adopting a run
 * schedules the card flight, which starts once the stage has its new height and is then advanced
 * by _on_frame. _set_brew_view is the one place that switches views, and leaving through it clears
 * the result, flight and flame, so the next run starts from a plain stage.
 */
#include "features/cultivation/alchemy_panel.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_hud.h"
#include "features/cultivation/alchemy_result_card.h"
#include "features/cultivation/alchemy_stage.h"
#include "features/cultivation/alchemy_stage_motion.h"
#include "ui/kit/game_picture_view.h"

#include <QPointer>
#include <cmath>

// The alchemy panel's brew view: what it shows of a run as the brewing states move, the herb
// cards flying into the furnace, the flame and the result card.

void alchemy_panel::update_brewing(const QJsonObject& alchemy, qint64 server_tick)
{
    const alchemy_brewing::Update update = _brewing.take_status(alchemy, _built, MonotonicClock::instance().now_ms());
    switch (update.kind) {
        case alchemy_brewing::Update::none:
            if (update.leave) {
                _set_brew_view(false);
            }
            return;
        case alchemy_brewing::Update::ended:
            _status_ended(server_tick, update.leave);
            return;
        case alchemy_brewing::Update::dismissed:
            _set_brew_view(false);
            return;
        case alchemy_brewing::Update::running:
            break;
    }
    // Adoption comes first because it hides the result card and clears _result_item; a status that
    // brings both a new run and its result would otherwise lose the result. The strip gets its
    // rules before the status that is shown by them.
    if (update.new_run) {
        _adopt_run(alchemy);
    }
    _set_brew_view(true);
    _strip->take_rules(_data().section());
    _strip->update_status(alchemy, server_tick);
    if (update.new_result) {
        _show_result(json::object(alchemy, "result"));
    }
}

void alchemy_panel::_status_ended(qint64 server_tick, bool leave)
{
    // A result still on show keeps its strip until its window ends.
    if (_result_card->isHidden()) {
        _strip->update_status({}, server_tick);
    }
    if (leave) {
        _set_brew_view(false);
    }
    _refresh();
}

void alchemy_panel::_adopt_run(const QJsonObject& status)
{
    _selection.adopt(_data(), status);
    _result_card->hide();
    _result_item = {};
    _motion->stop_pill();
    // Cards fly only for a visible panel and a run that has no result yet. The flag is set before
    // the view changes because absorbing() reads it, which keeps the filled herb cards on show
    // until the flight starts.
    _absorb_pending = json::object(status, "result").isEmpty() && isVisible();
    _set_brew_view(true);
    _refresh();
    if (_absorb_pending) {
        const QPointer<alchemy_panel> self(this);
        FrameClock::instance().defer_to_frame_end([self] {
            if (self) {
                self->_kick_absorb(3);
            }
        });
    }
}

void alchemy_panel::slide_dropped()
{
    if (_strip != nullptr) {
        _strip->command_dropped();
    }
}

void alchemy_panel::_set_brew_view(bool on)
{
    // Nothing happens if the view is already in the wanted state, so update_brewing can call this
    // for every running status without repeating the reset.
    if (!_brewing.set_view(on)) {
        return;
    }
    _normal_view->setVisible(!on);
    _brew_column->setVisible(on);
    if (on) {
        close_furnaces();
    }
    if (!on) {
        _result_card->hide();
        _result_item = {};
        _motion->stop_pill();
        _motion->stop_absorb();
        _absorbing = false;
        _absorb_pending = false;
        _stage->set_hold_herb_cards(false);
        _motion->reset_flame();
        _strip->update_status({}, 0);
        // Covers the herb positions and the product card, 0 to 5. The furnace card is left out.
        for (int index = 0; index < PRODUCT_CARD + 1; ++index) {
            card(index)->set_motion(1.0, 1.0);
            card(index)->forget_mode();
        }
        _stage->layout_stage();
    }
    _fit_layout();
    const alchemy_lookup book = _data();
    _refresh_cards(book, _current_recipe(book));
}

void alchemy_panel::_on_frame(double dt_seconds)
{
    // Checked before the build test, since the lock belongs to _brewing and not to a widget.
    if (_brewing.lock_expired(MonotonicClock::instance().now_ms())) {
        _refresh();
    }
    if (!_built) {
        return;
    }
    // True marks the end of the flight. With _absorbing cleared, the refresh hides the herb cards
    // in the brew view.
    if (_motion->advance(dt_seconds)) {
        _absorbing = false;
        _stage->set_hold_herb_cards(false);
        const alchemy_lookup book = _data();
        _refresh_cards(book, _current_recipe(book));
    }
    if (_brewing.view() && !_brewing.live().isEmpty() && isVisible()) {
        _step_flame(dt_seconds);
    }
}

void alchemy_panel::_step_flame(double dt_seconds)
{
    _flicker_time += dt_seconds;
    // The flame aims at 0.85 while the strip is in its zone and 0.4 outside it. A result overrides
    // both with 0.12.
    double target = _strip->in_zone() ? 0.85 : 0.4;
    if (_brewing.has_result()) {
        target = 0.12;
    }
    _motion->step_flame(dt_seconds, target, _flicker_time);
}

bool alchemy_panel::pill_visible() const
{
    return _stage != nullptr && !_stage->pill()->isHidden();
}

bool alchemy_panel::flame_visible() const
{
    return _stage != nullptr && !_stage->flame()->isHidden();
}

double alchemy_panel::flame_level() const
{
    return _motion ? _motion->flame_level() : 0.0;
}

bool alchemy_panel::_stage_settled() const
{
    // The wide layout sets no fixed height, so there is nothing to wait for. Stacked, one pixel of
    // difference is accepted: with 460 wanted, 459 counts as settled and 400 does not.
    return _wide || std::abs(_stage->height() - _stage_height) <= 1;
}

// Waits for the stage to reach its height, looking again at the end of a frame up to three times,
// then starts the flight anyway. A cleared flag means that the laid_out handler started it first
// or the view was left.
void alchemy_panel::_kick_absorb(int tries)
{
    if (!_absorb_pending) {
        return;
    }
    if (!_stage_settled() && tries > 0) {
        const QPointer<alchemy_panel> self(this);
        FrameClock::instance().defer_to_frame_end([self, tries] {
            if (self) {
                self->_kick_absorb(tries - 1);
            }
        });
        return;
    }
    _absorb_pending = false;
    _absorb_cards();
}

void alchemy_panel::_absorb_cards()
{
    _motion->stop_absorb();
    _absorbing = false;
    if (!_stage->geometry().has_value() || !isVisible()) {
        _stage->set_hold_herb_cards(false);
        return;
    }
    _stage->layout_stage();
    // Set before the refresh so that filled cards stay visible and their modes are left to the
    // flight. The loop below then picks the moving cards by visibility.
    _absorbing = true;
    const alchemy_lookup book = _data();
    _refresh_cards(book, _current_recipe(book));
    QList<int> moving;
    for (int index = 0; index < SLOT_COUNT; ++index) {
        if (card(index)->isVisible()) {
            moving.append(index);
        }
    }
    if (moving.isEmpty()) {
        _absorbing = false;
        _refresh_cards(book, _current_recipe(book));
        return;
    }
    _stage->set_hold_herb_cards(true);
    _motion->start_absorb(moving);
}

// The result.

void alchemy_panel::_show_result(const QJsonObject& result)
{
    const qint64 count = json::integer(result, "count");
    _result_card->show_result(result);
    _result_item = {};
    // A count of 0 leaves _result_item empty, so the product card falls back to the recipe's
    // product, and burst_pill below is told that nothing was made.
    if (count > 0) {
        const QString product = json::text(result, "product");
        _result_item = {{"id", product},        {"name", json::text(result, "product_name")},
                        {"kind", "consumable"}, {"category", 3},
                        {"count", 0},           {"result_count", count}};
        const QString effect = _data().effect_of(product);
        if (!effect.isEmpty()) {
            _result_item.insert("description", effect);
        }
    }
    const alchemy_lookup book = _data();
    _refresh_product_card(book, _current_recipe(book));
    // Placed at once and again at the end of the frame, when the stage or the card may have a new
    // size.
    _place_result();
    const QPointer<alchemy_panel> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (self) {
            self->_place_result();
        }
    });
    _brewing.result_shown(MonotonicClock::instance().now_ms());
    _motion->burst_pill(count <= 0);
}

void alchemy_panel::_place_result()
{
    if (_result_card->isHidden() || !_stage->geometry().has_value()) {
        return;
    }
    // Lines the card up with the height of the product card's centre on the stage.
    _result_card->place(_stage->size(), _stage->geometry()->product.center().y());
}

void alchemy_panel::accept_result()
{
    // The view is left only if _brewing agrees, but the refresh runs either way.
    if (_brewing.accept_result()) {
        _set_brew_view(false);
    }
    _refresh();
}
