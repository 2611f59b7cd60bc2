/*
 * Builds the alchemy page's widgets when it is first shown, then redraws them from the player
 * state and the herb selection. Presses on the cards, recipe card and bag change _selection or
 * _filter, and a refresh follows. _refresh takes one alchemy_lookup snapshot, lets the selection
 * settle against it, then updates cards, recipe card and bag in turn. Calls made before the build
 * only store their values, and a refresh while hidden only sets _dirty, so showEvent has to catch
 * up. Starting a run or changing furnace sends a request through the player state, and the display
 * follows when game_changed arrives.
 */
#include "features/cultivation/alchemy_panel.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/cultivation/alchemy_brewing.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/alchemy_detail.h"
#include "features/cultivation/alchemy_furnace_list.h"
#include "features/cultivation/alchemy_herb_bag.h"
#include "features/cultivation/alchemy_hud.h"
#include "features/cultivation/alchemy_recipe_card.h"
#include "features/cultivation/alchemy_recipe_texts.h"
#include "features/cultivation/alchemy_result_card.h"
#include "features/cultivation/alchemy_stage.h"
#include "features/cultivation/alchemy_stage_art.h"
#include "features/cultivation/alchemy_stage_motion.h"
#include "features/cultivation/realm_panel.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/item_icon.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Stamps the start lock in _begin. _on_frame tests the lock's expiry against the same
// MonotonicClock, so both sides must keep reading one clock.
double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

}  // namespace

// Only names the widget. The child widgets are made by _build on the first show, so their pointers
// are null until then and the queries that use them check for that.
alchemy_panel::alchemy_panel(QWidget* parent) : cultivation_panel(parent)
{
    setObjectName("AlchemyPanel");
}

// Defined here because _motion is a unique_ptr to a type that the header only declares. Destroying
// it needs the complete type, which this file includes.
alchemy_panel::~alchemy_panel() = default;

QString alchemy_panel::amount(qint64 value)
{
    return realm_panel::amount(value);
}

// Swaps the player model and drops the old model's connection first, so the panel never listens to
// two. Before the build nothing is connected here; _build makes the connection once there are
// widgets to refresh.
void alchemy_panel::setup(std::shared_ptr<GamePlayerState> model)
{
    disconnect(_game_connection);
    _state = std::move(model);
    if (_built && _state) {
        _game_connection = connect(_state.get(), &GamePlayerState::game_changed, this, &alchemy_panel::_refresh);
        _refresh();
    }
}

void alchemy_panel::attach_world(GameWorldStream* world)
{
    _world = world;
    if (_built) {
        _refresh();
    }
}

// The frame connection is dropped before a new one is made, so repeated calls with false still
// leave one _on_frame call per frame. While paused, the flight, the flame and the expiry of the
// start lock all stand still.
void alchemy_panel::set_paused(bool paused)
{
    _paused = paused;
    disconnect(_frame_connection);
    if (!paused) {
        _frame_connection = connect(&FrameClock::instance(), &FrameClock::frame, this, &alchemy_panel::_on_frame);
    }
}

// Makes a fresh lookup from the alchemy section, the inventory items and the coin count. Without a
// model the lookup is default-constructed, so callers need no null check of their own. Methods
// that read several values take it once and pass it on, so one redraw works from one snapshot.
alchemy_lookup alchemy_panel::_data() const
{
    if (!_state) {
        return {};
    }
    return alchemy_lookup(_state->game.value("alchemy"), json::array(_state->inventory, "items"),
                          json::integer(_state->currencies, "coin"));
}

QJsonObject alchemy_panel::_current_recipe(const alchemy_lookup& book) const
{
    return book.recipe(_selection.selected);
}

// _world is a QPointer, so a world stream that has been destroyed reads as null and gives an empty
// map id.
QString alchemy_panel::_map_id() const
{
    return _world ? json::text(_world->map_data(), "id") : QString();
}

// Says whether a run is going, which is a separate question from brew_view(). Furnace changes are
// refused by this one, herb changes by the view.
bool alchemy_panel::brewing() const
{
    return _brewing.running();
}

// Null until _build has made the stage.
alchemy_card* alchemy_panel::card(int index) const
{
    return _stage != nullptr ? _stage->card(index) : nullptr;
}

QString alchemy_panel::card_caption(int index) const
{
    const alchemy_card* found = card(index);
    return found != nullptr ? found->caption() : QString();
}

bool alchemy_panel::card_lacking(int index) const
{
    // The range check keeps the product and furnace cards, 5 and 6, from being asked, since
    // lacking applies to herb positions.
    const alchemy_card* found = index >= 0 && index < SLOT_COUNT ? card(index) : nullptr;
    return found != nullptr && found->mode() == alchemy_card::LACKING;
}

bool alchemy_panel::recipe_craftable(const QJsonObject& recipe) const
{
    // The answer holds for the batch now chosen, so the same recipe can be craftable at 1 and not
    // at 5.
    return _data().craftable(recipe, _selection.batch);
}

// Building and layout.

void alchemy_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show builds and refreshes in one go. Later shows refresh only if a change came in
    // while the panel was hidden.
    if (!_built) {
        _build();
    } else if (_dirty) {
        _refresh();
    }
}

void alchemy_panel::_build()
{
    // Set before anything else because the _refresh at the end of this method returns at once
    // while _built is false.
    _built = true;
    _box = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(12);
    _build_stage();
    _lower = new QWidget(this);
    _lower->setObjectName("LowerArea");
    auto* lower = new QVBoxLayout(_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(10);
    lower->addWidget(_build_normal_view(), 1);
    lower->addWidget(_build_brew_column(), 1);
    _box->addWidget(_stage);
    _box->addWidget(_lower, 1);
    // _apply_layout returns early when the mode is unchanged, so _wide starts as the opposite of
    // the wanted value. At a width of 1000 without prefer_wide, _wide becomes false here and
    // _apply_layout(true) then sets direction and stretch.
    _wide = !(prefer_wide || width() >= WIDE_WIDTH);  // forces the first layout
    _apply_layout(!_wide);
    // A model given before the build was only stored by setup, so its signal is connected here.
    if (_state) {
        _game_connection = connect(_state.get(), &GamePlayerState::game_changed, this, &alchemy_panel::_refresh);
    }
    // Applies a pause that was set before the build, and otherwise starts the frame step. Since
    // set_paused disconnects first, an earlier connection is replaced and not doubled.
    set_paused(_paused);
    _refresh();
    _fit_layout();
}

void alchemy_panel::_build_stage()
{
    _stage = new alchemy_stage(this);
    connect(_stage, &alchemy_stage::card_pressed, this, &alchemy_panel::_press_card);
    _motion = std::make_unique<alchemy_stage_motion>(_stage);
    // A child of the stage, so _place_result can position it in the stage's own coordinates.
    _result_card = new alchemy_result_card(_stage);
    connect(_result_card, &alchemy_result_card::accepted, this, &alchemy_panel::accept_result);
    connect(_stage, &alchemy_stage::laid_out, this, [this] {
        _place_result();
        // Starts a waiting flight as soon as a layout gives the stage its final height;
        // _kick_absorb is the other way in. The flag is cleared before the call because
        // _absorb_cards lays the stage out again, and a laid_out raised by that must not start a
        // second flight.
        if (_absorb_pending && _stage_settled()) {
            _absorb_pending = false;
            _absorb_cards();
        }
    });
}

QWidget* alchemy_panel::_build_normal_view()
{
    _normal_view = new QWidget(_lower);
    _normal_view->setObjectName("NormalView");
    auto* normal = new QVBoxLayout(_normal_view);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->setSpacing(8);
    _recipe_card = new alchemy_recipe_card(_normal_view);
    _bag = new alchemy_herb_bag(_normal_view);
    normal->addWidget(_recipe_card, 1);
    normal->addWidget(_bag, 1);
    connect(_recipe_card, &alchemy_recipe_card::batch_stepped, this, [this](int delta) {
        // The sum may leave the allowed range, and _refresh brings it back. Stepping down from 1
        // gives 0, which is clamped to 1 again.
        _selection.batch = checked_number::add(_selection.batch, delta);
        _refresh();
    });
    connect(_recipe_card, &alchemy_recipe_card::start_pressed, this, &alchemy_panel::_begin);
    connect(_recipe_card, &alchemy_recipe_card::product_pressed, this, &alchemy_panel::_open_product);
    connect(_bag, &alchemy_herb_bag::search_changed, this, &alchemy_panel::_refresh_bag);
    connect(_bag, &alchemy_herb_bag::tab_pressed, this, &alchemy_panel::set_bag_filter);
    connect(_bag, &alchemy_herb_bag::recipe_opened, this, &alchemy_panel::open_recipe);
    connect(_bag, &alchemy_herb_bag::herb_opened, this, &alchemy_panel::open_item_actions);
    return _normal_view;
}

QWidget* alchemy_panel::_build_brew_column()
{
    _brew_column = new QWidget(_lower);
    _brew_column->setObjectName("BrewView");
    auto* brew = new QVBoxLayout(_brew_column);
    brew->setContentsMargins(0, 0, 0, 0);
    brew->setSpacing(10);
    _strip = new alchemy_hud(true, _brew_column);
    brew->addWidget(_strip, 1);
    // The brew column shares the lower area with the normal view, and _set_brew_view shows one and
    // hides the other. The panel starts in the normal view.
    _brew_column->hide();
    connect(_strip, &alchemy_hud::command_requested, this, &alchemy_panel::command_requested);
    connect(_strip, &alchemy_hud::abort_requested, this, &alchemy_panel::abort_requested);
    return _brew_column;
}

void alchemy_panel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!_built) {
        return;
    }
    // _apply_layout has to run before _fit_layout, which reads _wide to decide how the stage
    // height is set.
    _apply_layout(prefer_wide || width() >= WIDE_WIDTH);
    _fit_layout();
    // The furnace list is a direct child of the panel and is not added to a layout here, so it is
    // fitted by hand after each resize.
    if (furnaces_open()) {
        _furnace_list->fit();
    }
}

void alchemy_panel::_apply_layout(bool wide)
{
    if (wide == _wide) {
        return;
    }
    _wide = wide;
    _box->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the stage and the lower area share the width 100 to 115. A panel 1087 wide has
    // 1075 left after the 12 pixel gap, which splits into about 500 and 575 where size limits
    // allow. Stacked, the stage has stretch 0 and keeps its fixed height while the lower area
    // takes the rest.
    _box->setStretchFactor(_stage, wide ? 100 : 0);
    _box->setStretchFactor(_lower, wide ? 115 : 1);
}

void alchemy_panel::_fit_layout()
{
    // Lifts the fixed height that the stacked layout put on the stage; without this the stage
    // would keep it after the panel becomes wide.
    if (_wide) {
        _stage->setMinimumHeight(0);
        _stage->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const double share = _brewing.view() ? 0.46 : 0.4;
    const int most = _brewing.view() ? 560 : 470;
    // The stage gets a share of the panel height, kept between 250 and the limit for the view. A
    // height of 1000 gives 400 in the normal view and 460 in the brew view; 500 gives 200, raised
    // to 250; 1300 gives 520 in the normal view, cut to 470. The value is stored because
    // _stage_settled compares the real height with it.
    _stage_height = std::clamp(static_cast<int>(std::round(height() * share)), 250, most);
    _stage->setFixedHeight(_stage_height);
}

// Refreshing.

void alchemy_panel::_refresh()
{
    if (!_built) {
        return;
    }
    // Hidden panels skip the work and leave a mark for showEvent, so several changes while hidden
    // cost one refresh.
    if (!isVisible()) {
        _dirty = true;
        return;
    }
    _dirty = false;
    const alchemy_lookup book = _data();
    // The selection is settled first, because the recipe read below and the cards drawn from it
    // depend on its result. The batch is then clamped, which needs max_batch() to be at least 1.
    _selection.resolve(book);
    _selection.batch = std::clamp<qint64>(_selection.batch, 1, book.max_batch());
    const QJsonObject recipe = _current_recipe(book);
    _refresh_cards(book, recipe);
    _refresh_recipe(book, recipe);
    _refresh_bag();
}

void alchemy_panel::_refresh_cards(const alchemy_lookup& book, const QJsonObject& recipe)
{
    // With no recipe the list stays empty, so no herb card gets an amount badge or counts as
    // lacking.
    const QList<alchemy_lookup::Requirement> needs =
        recipe.isEmpty() ? QList<alchemy_lookup::Requirement>()
                         : book.requirements(recipe, _selection.materials(book), _selection.batch);
    for (int index = 0; index < SLOT_COUNT; ++index) {
        _refresh_slot(index, book, needs);
    }
    _refresh_product_card(book, recipe);
    _refresh_furnace_card(book);
}

// Redraws one herb position: index 0 is the main herb, and index 1 onwards maps to auxiliary slots
// from 0. Picture, caption and badge are always updated, but mode and tooltip are left alone
// during a flight.
void alchemy_panel::_refresh_slot(int index, const alchemy_lookup& book,
                                  const QList<alchemy_lookup::Requirement>& needs)
{
    alchemy_card* slot = card(index);
    const QString herb = index == 0 ? _selection.main : _selection.aux_slot(index - 1);
    const bool filled = !herb.isEmpty();
    const bool usable = index == 0 || index <= book.aux_slots();
    // In the brew view a herb card shows only if it is filled and its flight is running or
    // waiting; otherwise the herb cards are hidden. In the normal view the main position always
    // shows, and the auxiliary ones up to aux_slots(): with 2 slots, indexes 1 and 2 show and 3
    // does not.
    slot->setVisible(_brewing.view() ? filled && absorbing() : usable);
    slot->set_picture(filled ? item_icon::texture_for(book.picture_record(herb)) : QPixmap());
    slot->set_placeholder_visible(!filled);
    slot->set_caption(filled ? book.name_of(herb) : QStringLiteral("无"));
    const auto need = std::find_if(needs.begin(), needs.end(),
                                   [&herb](const alchemy_lookup::Requirement& row) { return row.id == herb; });
    const bool listed = filled && need != needs.end();
    const bool lacking = listed && need->have < need->need;
    // The badge gives the amount held, not the amount needed, and its colour tells whether that is
    // enough. Holding 4 where 6 are needed shows the 4 in the LACKING colour. A herb the recipe
    // does not list gets an empty badge.
    slot->set_badge(listed ? amount(need->have) : QString(), lacking ? realm_panel::LACKING : realm_panel::ENOUGH);
    if (_absorbing) {
        return;  // the flight owns the cards' looks
    }
    // The first match wins. An empty targeted position is marked even if no main herb is placed;
    // the other empty auxiliary positions are dimmed until there is one. Lacking can only hold for
    // a filled position, so it does not compete with the first two.
    int mode = alchemy_card::IDLE;
    if (!_brewing.view() && index == _selection.target && !filled) {
        mode = alchemy_card::TARGET;
    } else if (index > 0 && _selection.main.isEmpty() && !filled) {
        mode = alchemy_card::DIMMED;
    } else if (!_brewing.view() && lacking) {
        mode = alchemy_card::LACKING;
    }
    slot->set_mode(mode);
    const QString& place = SLOT_NAMES[index];
    slot->setToolTip(filled ? QStringLiteral("%1：%2（点击取下）").arg(place, book.name_of(herb))
                            : QStringLiteral("%1（点击后从药囊选择）").arg(place));
}

void alchemy_panel::_refresh_product_card(const alchemy_lookup& book, const QJsonObject& recipe)
{
    alchemy_card* product = card(PRODUCT_CARD);
    // A finished run's item takes precedence over the product of the chosen recipe, and stays
    // until _result_item is cleared.
    QJsonObject item = _result_item;
    if (item.isEmpty() && !recipe.isEmpty()) {
        item = book.product_record(recipe);
    }
    const QString id = json::text(item, "id");
    product->set_picture(id.isEmpty() ? QPixmap() : item_icon::texture_for(item));
    product->set_placeholder_visible(id.isEmpty());
    product->set_caption(id.isEmpty() ? QStringLiteral("无") : json::text(item, "name"));
    const qint64 held = book.owned(id);
    if (!_result_item.isEmpty()) {
        // Reads result_count because _show_result sets the item's count to 0. A result of 3 shows
        // ×3; without a result, the normal view shows how many the player already holds, and
        // nothing for 0.
        product->set_badge(QStringLiteral("×%1").arg(json::integer(_result_item, "result_count")), realm_panel::GOLD);
    } else if (!_brewing.view() && held > 0) {
        product->set_badge(amount(held), alchemy_colours::LIGHT);
    } else {
        product->set_badge({}, alchemy_colours::LIGHT);
    }
    product->setToolTip(item.isEmpty() ? QStringLiteral("放入主药后显示成品")
                                       : QStringLiteral("%1（点击查看详情）").arg(json::text(item, "name")));
    // Only a negative mode is replaced, so a mode already set on the card survives a refresh.
    if (product->mode() < 0) {
        product->set_mode(alchemy_card::IDLE);
    }
}

void alchemy_panel::_refresh_furnace_card(const alchemy_lookup& book)
{
    alchemy_card* furnace = card(FURNACE_CARD);
    const QJsonObject current = book.current_furnace();
    // The fallback name and id stand in when the lookup gives no current furnace, so the card
    // still has a caption and a picture.
    const QString name = json::text(current, "name", QStringLiteral("青铜丹炉"));
    furnace->set_caption(name);
    const QString id = json::text(current, "id", QStringLiteral("furnace_qingtong"));
    // The picture is looked up again only when the furnace id changes, since this runs on every
    // refresh. An id without a picture of its own gets the general furnace icon.
    if (id != _furnace_shown) {
        _furnace_shown = id;
        const QPixmap own = GameIconLibrary::texture(QStringLiteral("items"), id);
        furnace->set_picture(own.isNull() ? alchemy_stage_art::furnace_icon() : own);
    }
    furnace->setToolTip(
        QStringLiteral("当前丹炉：%1（%2）\n点击更换丹炉").arg(name, alchemy_lookup::furnace_bonus(current)));
    // Keeps an open furnace list in step with ownership and equipment changes from the player
    // state.
    if (furnaces_open()) {
        _refresh_furnace_rows();
    }
}

// Selection.

void alchemy_panel::_toast(const QString& message)
{
    // Selection calls return an empty tip when there is nothing to say, so callers can pass the
    // tip on unchecked.
    if (!message.isEmpty()) {
        Q_EMIT tip_requested(message);
    }
}

bool alchemy_panel::brew_recipe(const QString& id)
{
    if (_brewing.view()) {
        return false;
    }
    const bool filled = _selection.brew_recipe(_data(), id).ok;
    if (filled) {
        _refresh();
    }
    return filled;
}

void alchemy_panel::select_recipe(const QString& id)
{
    const alchemy_lookup book = _data();
    // An unknown id leaves the current selection untouched.
    if (book.recipe(id).isEmpty()) {
        return;
    }
    _selection.select_recipe(book, id);
    _refresh();
}

bool alchemy_panel::place_main(const QString& id)
{
    if (_brewing.view()) {
        return false;
    }
    const alchemy_selection::Outcome outcome = _selection.place_main(_data(), id);
    // The tip is shown whether or not the herb was placed, while the redraw happens only on
    // success.
    _toast(outcome.tip);
    if (outcome.ok) {
        _refresh();
    }
    return outcome.ok;
}

bool alchemy_panel::place_aux(const QString& id, int slot)
{
    if (_brewing.view()) {
        return false;
    }
    const alchemy_selection::Outcome outcome = _selection.place_aux(_data(), id, slot);
    _toast(outcome.tip);
    if (outcome.ok) {
        _refresh();
    }
    return outcome.ok;
}

void alchemy_panel::remove_slot(int index)
{
    if (_brewing.view() || index < 0 || index >= SLOT_COUNT) {
        return;
    }
    _selection.remove_slot(index);
    _refresh();
}

void alchemy_panel::target_slot(int index)
{
    if (_brewing.view() || index < 0 || index >= SLOT_COUNT) {
        return;
    }
    _toast(_selection.target_slot(index));
    // Turns the bag to herbs and limits it to those that can be placed, so the next pick suits the
    // targeted position. Choosing a tab by hand clears that limit in set_bag_filter.
    _filter = FILTER_HERBS;
    _placeable_only = true;
    _refresh();
}

void alchemy_panel::set_bag_filter(int index)
{
    // Out-of-range values go to the nearest tab, so 5 becomes FILTER_HERBS.
    _filter = std::clamp(index, 0, 1);
    _placeable_only = false;
    _refresh_bag();
}

// Routes a press by card index. The product and furnace cards answer in the brew view too, while
// herb positions do not. A filled herb position is emptied, and an empty one becomes the target
// for the next pick.
void alchemy_panel::_press_card(int index)
{
    if (index == PRODUCT_CARD) {
        _open_product();
    } else if (index == FURNACE_CARD) {
        open_furnaces();
    } else if (!_brewing.view()) {
        const bool filled = !(index == 0 ? _selection.main : _selection.aux_slot(index - 1)).isEmpty();
        filled ? remove_slot(index) : target_slot(index);
    }
}

void alchemy_panel::_open_product()
{
    const alchemy_lookup book = _data();
    const QJsonObject recipe = _current_recipe(book);
    // A result item carries the product's id under "id", a recipe under "product", so the key
    // changes with the source.
    const QString product =
        json::text(_result_item.isEmpty() ? recipe : _result_item, _result_item.isEmpty() ? "product" : "id");
    if (_result_item.isEmpty() && recipe.isEmpty()) {
        return;
    }
    const QJsonObject held = book.inventory_entry(product);
    // An item the player holds is sent as its inventory entry with owned set to true. Otherwise
    // the result item or the recipe's product record is sent with false.
    if (!held.isEmpty()) {
        Q_EMIT item_detail_requested(held, true);
    } else {
        Q_EMIT item_detail_requested(_result_item.isEmpty() ? book.product_record(recipe) : _result_item, false);
    }
}

void alchemy_panel::open_furnaces()
{
    if (brewing()) {
        _toast(QStringLiteral("炼丹中不能更换丹炉"));
        return;
    }
    // Made on first use and afterwards only hidden, so its signals are connected once.
    if (_furnace_list == nullptr) {
        _furnace_list = new alchemy_furnace_list(this);
        connect(_furnace_list, &alchemy_furnace_list::close_requested, this, &alchemy_panel::close_furnaces);
        connect(_furnace_list, &alchemy_furnace_list::select_requested, this, &alchemy_panel::select_furnace);
    }
    _refresh_furnace_rows();
    _furnace_list->show();
    _furnace_list->raise();
    // Fitting waits until the end of the frame in which the list is shown. The guarded pointer
    // covers the list being destroyed, for example with the panel, before that callback runs.
    const QPointer<alchemy_furnace_list> list(_furnace_list);
    FrameClock::instance().defer_to_frame_end([list] {
        if (list) {
            list->fit();
        }
    });
}

void alchemy_panel::close_furnaces()
{
    if (_furnace_list != nullptr) {
        _furnace_list->hide();
    }
}

bool alchemy_panel::furnaces_open() const
{
    // isHidden() reflects the list's own state, so an open list still counts as open while the
    // whole panel is hidden.
    return _furnace_list != nullptr && !_furnace_list->isHidden();
}

void alchemy_panel::_refresh_furnace_rows()
{
    if (_furnace_list != nullptr) {
        _furnace_list->show_furnaces(_data().furnaces(), brewing());
    }
}

void alchemy_panel::select_furnace(const QString& id)
{
    if (brewing()) {
        _toast(QStringLiteral("炼丹中不能更换丹炉"));
        return;
    }
    // Kept in a local because found points into this list.
    const QList<QJsonObject> furnaces = _data().furnaces();
    const auto found = std::find_if(furnaces.begin(), furnaces.end(),
                                    [&id](const QJsonObject& furnace) { return json::text(furnace, "id") == id; });
    if (found == furnaces.end()) {
        return;
    }
    if (!json::boolean(*found, "owned")) {
        _toast(QStringLiteral("尚未拥有%1").arg(json::text(*found, "name", QStringLiteral("该丹炉"))));
        return;
    }
    // The list closes even when the chosen furnace is already equipped, but a request goes out
    // only for a different one. Nothing is changed locally.
    close_furnaces();
    if (!json::boolean(*found, "equipped") && _state) {
        Q_EMIT _state->game_requested({{"kind", "furnace_select"}, {"id", id}});
    }
}

// Recipe card and herb bag.

void alchemy_panel::_refresh_recipe(const alchemy_lookup& book, const QJsonObject& recipe)
{
    // Gathers all that the recipe card's texts depend on into one input, so the texts are worked
    // out apart from the widgets. A new condition on the texts has to be added here to reach them.
    alchemy_recipe_texts::Input input;
    input.book = book;
    input.recipe = recipe;
    input.materials = _selection.materials(book);
    input.aux_count = book.aux_slots();
    input.batch = _selection.batch;
    input.live = _brewing.live();
    input.map_id = _map_id();
    input.locked_start = _brewing.start_locked();
    input.wide = _wide;
    input.furnace_line = book.furnace_line();
    _recipe_card->apply(alchemy_recipe_texts(input), recipe.isEmpty() ? QJsonObject() : book.product_record(recipe));
}

void alchemy_panel::_refresh_bag()
{
    // Needs its own check because set_bag_filter can call this without passing through _refresh.
    if (!_built) {
        return;
    }
    alchemy_bag_list::Input input;
    input.book = _data();
    input.selection = _selection;
    input.filter = _filter;
    // Uses placeable_only() and not the raw flag, so the limit has no effect on the recipe tab.
    input.placeable_only = placeable_only();
    input.search = _bag->search_text();
    _bag->set_filter(_filter);
    _bag->show_list(alchemy_bag_list(input));
}

alchemy_detail* alchemy_panel::open_recipe(const QString& id)
{
    if (_brewing.view() || _data().recipe(id).isEmpty()) {
        return nullptr;
    }
    // Made without a parent and handed over through detail_view_requested; the panel stores no
    // pointer to it.
    auto* view = new alchemy_detail;
    view->mode = alchemy_detail::MODE_RECIPE;
    view->state = _state;
    view->recipe_id = id;
    // The view may outlive the panel, so its action holds a guarded pointer and does nothing once
    // the panel is gone.
    const QPointer<alchemy_panel> self(this);
    view->brew_action = [self](const QString& recipe) {
        if (self) {
            self->brew_recipe(recipe);
        }
    };
    Q_EMIT detail_view_requested(QStringLiteral("丹方详情"), view);
    return view;
}

alchemy_detail* alchemy_panel::open_item_actions(const QJsonObject& item)
{
    if (_brewing.view() || item.isEmpty()) {
        return nullptr;
    }
    auto* view = new alchemy_detail;
    view->mode = alchemy_detail::MODE_MATERIAL;
    view->state = _state;
    view->item = item;
    // Left empty while no main herb is placed, even if a recipe id is selected.
    view->current_recipe_id = _selection.main.isEmpty() ? QString() : _selection.selected;
    const QPointer<alchemy_panel> self(this);
    view->main_action = [self](const QString& herb) {
        if (self) {
            self->place_main(herb);
        }
    };
    view->aux_action = [self](const QString& herb) {
        if (self) {
            self->place_aux(herb);
        }
    };
    Q_EMIT detail_view_requested(QStringLiteral("物品详情"), view);
    return view;
}

void alchemy_panel::_begin()
{
    // The button's enabled state is part of the condition, so a direct call to _begin is refused
    // just as a press on a disabled button would be.
    if (!_recipe_card->start_button()->isEnabled() || _selection.selected.isEmpty() || !_state) {
        return;
    }
    // Locking and disabling come before the request, so a second call cannot send another start.
    // The _refresh below then passes the lock on to the recipe card.
    _brewing.lock_start(now_ms());
    _recipe_card->start_button()->setEnabled(false);
    QJsonArray materials;
    for (const QString& id : _selection.materials(_data())) {
        materials.append(id);
    }
    // The message carries the recipe id under "ability" and the batch count under "slot".
    Q_EMIT _state->social_requested({{"type", "alchemy_start"},
                                     {"ability", _selection.selected},
                                     {"slot", _selection.batch},
                                     {"materials", materials}});
    Q_EMIT started();
    _refresh();
}

// Works out a quality name from the given progress and herb count with the rules in the current
// alchemy section. It reads nothing from a running brew, so it can be asked at any time.
QString alchemy_panel::quality_preview(double progress, int aux_count) const
{
    const QJsonObject section = _data().section();
    return alchemy_brew_rules::quality_name_for(progress, aux_count, alchemy_brew_rules::qualities_of(section),
                                                alchemy_brew_rules::thresholds_of(section),
                                                alchemy_brew_rules::caps_of(section));
}

QList<QJsonObject> alchemy_panel::bag_items() const
{
    QList<QJsonObject> out;
    if (_bag == nullptr) {
        return out;
    }
    // Follows the cells the bag now shows, so tab, search text and the placeable limit all affect
    // the result.
    for (const alchemy_bag_list::Cell& cell : _bag->cells()) {
        out.append(cell.record);
    }
    return out;
}

QStringList alchemy_panel::bag_recipes() const
{
    QStringList out;
    if (_bag == nullptr) {
        return out;
    }
    for (const alchemy_bag_list::Cell& cell : _bag->cells()) {
        // Cells without a recipe id are skipped, so the list is empty when the bag shows only
        // herbs.
        if (!cell.recipe.isEmpty()) {
            out.append(cell.recipe);
        }
    }
    return out;
}

bool alchemy_panel::bag_cell_highlighted(int index) const
{
    return _bag != nullptr && _bag->cell_highlighted(index);
}

bool alchemy_panel::bag_cell_dimmed(int index) const
{
    return _bag != nullptr && _bag->cell_dimmed(index);
}

QString alchemy_panel::bag_cell_lock(int index) const
{
    return _bag != nullptr ? _bag->cell_lock(index) : QString();
}

QString alchemy_panel::display_text() const
{
    // Joins the recipe card's shown texts with line breaks, and gives an empty string before the
    // build.
    return _recipe_card != nullptr ? _recipe_card->shown_texts().join('\n') : QString();
}
