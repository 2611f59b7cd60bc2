/*
 * Turns mouse events on the battle input into move requests and fits the battle view and safe
 * margins to the screen. It works as an event filter on the input, the battle box, the screen and
 * the landscape HUD, which must exist before the start call. A tap needs a remembered press and a
 * matching release; closing a dialog, hiding the box or losing interaction drops that press.
 * Screen resizes and HUD changes update the margins at once and queue one height fit.
 */
#include "main_game/main_game_scene_view.h"

#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_screen.h"
#include "platform/safe_area.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ratio_box.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/screens/scaled_widget_host.h"
#include "world/game_world_presenter.h"

#include <QLayout>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

main_game_scene_view::main_game_scene_view(main_game_screen* screen) : QObject(screen), _screen(screen)
{
    // The presenter is looked up at each tap, not here, so the screen may still be under
    // construction.
    _move = [screen](QPointF fraction) { screen->presenter()->move_player_to(fraction); };
}

void main_game_scene_view::start()
{
    _input = _screen->elements().battle_input;
    _aspect = _screen->elements().battle_aspect;
    _input->installEventFilter(this);
    _aspect->installEventFilter(this);
    _screen->installEventFilter(this);
    // Landscape mode shows and hides the HUD; both change what the battle view must fill.
    _screen->landscape_hud()->installEventFilter(this);
    // A press made before the dialog closed must not pair with a release that comes after it.
    connect(_screen->dialog(), &GameNoticeDialog::closed, this, &main_game_scene_view::clear_press);
    update_safe_area();
    fit_battle_height();
}

bool main_game_scene_view::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _input) {
        return _on_battle_input(event) || QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (watched == _screen && type == QEvent::Resize) {
        update_safe_area();
        _schedule_fit();
    } else if (watched == _aspect && type == QEvent::Resize) {
        // The box's width decides the portrait height, so a new width needs a new fit.
        fit_battle_height();
    } else if (watched == _aspect && type == QEvent::Hide) {
        clear_press();  // a page took the battle view's place
    } else if (watched == _screen->landscape_hud() && (type == QEvent::Show || type == QEvent::Hide)) {
        update_safe_area();
        _schedule_fit();
    }
    return QObject::eventFilter(watched, event);
}

// Only the primary button's press and release are taken; everything else goes on to others.
bool main_game_scene_view::_on_battle_input(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt sends a double click in place of the second press, so it counts as a press; otherwise the
    // second of two quick taps would have no start point.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const side_sheet_shell* sheet = _screen->side_sheet();
    // The gate is tested on press and release alike, and a closed gate forgets the press, so a tap
    // can't span a page change or an opened sheet.
    if (!_screen->input()->can_interact() || _screen->active_page() != main_game_pages::WORLD ||
        (sheet && sheet->isVisible())) {
        clear_press();
        return false;
    }
    return mouse->button() == Qt::LeftButton && _on_pointer(mouse);
}

bool main_game_scene_view::_on_pointer(QMouseEvent* mouse)
{
    const QPointF at = mouse->position();
    if (mouse->type() != QEvent::MouseButtonRelease) {
        landscape_hud_shell* hud = _screen->landscape_hud();
        // The press that closes the drawer is used up: with no press stored, its release ends
        // below without moving the character.
        if (_screen->landscape() && hud->feature_drawer_open()) {
            hud->close_feature_drawer();
            clear_press();
            return true;
        }
        _pressed = at;
        return true;
    }
    if (!_pressed) {
        return true;
    }
    const QPointF from = *_pressed;
    // Cleared before the move is called, so a handler finds no press pending; the start point was
    // copied first because the reset destroys it.
    clear_press();
    const QSizeF size = _input->size();
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < size.width() && at.y() < size.height();
    // A press at (100, 100) released at (106, 108) is 10 apart, under the slop of 14, so it is a
    // tap; on a 400 by 225 input it goes out as (0.265, 0.48). The size check also guards the
    // division.
    if (std::hypot(at.x() - from.x(), at.y() - from.y()) < TAP_SLOP && inside && !size.isEmpty()) {
        _move(QPointF(at.x() / size.width(), at.y() / size.height()));
    }
    return true;
}

void main_game_scene_view::_schedule_fit()
{
    // Several requests before the event loop runs share one fit.
    if (_fit_pending) {
        return;
    }
    _fit_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the fit, so a resize caused by the fit can queue another.
            _fit_pending = false;
            fit_battle_height();
        },
        Qt::QueuedConnection);
}

// In portrait the height is written only when it changes, so the resize it causes settles.
void main_game_scene_view::fit_battle_height()
{
    auto* aspect = qobject_cast<ratio_box*>(_aspect);
    if (!aspect || !_screen->isVisible()) {
        return;
    }
    if (_screen->landscape()) {
        const QWidget* layout = _screen->elements().layout;
        // Width over height, with floors that keep both divisions finite. The box takes height
        // over width, hence the reciprocal: a 1600 by 720 layout sets 0.45.
        const double ratio = std::max(0.1, layout->width() / double(std::max(1, layout->height())));
        // Lifts the fixed height that portrait leaves behind, which would otherwise keep the box
        // from filling the window.
        aspect->setMinimumHeight(0);
        aspect->setMaximumHeight(QWIDGETSIZE_MAX);
        aspect->set_ratio(1.0 / ratio);
        return;
    }
    aspect->set_ratio(PORTRAIT_RATIO);
    // The smaller limit wins: on a screen 800 high, a box 400 wide gets 225 from its ratio, while
    // one 900 wide is held to 384 by the share.
    const double wanted = std::min(aspect->width() * PORTRAIT_RATIO, _screen->height() * PORTRAIT_SHARE);
    const int height = int(std::lround(wanted));
    if (aspect->minimumHeight() != height || aspect->maximumHeight() != height) {
        aspect->setFixedHeight(height);
    }
}

QMargins main_game_scene_view::layout_insets(const QMarginsF& insets, bool landscape)
{
    return landscape ? QMargins() : insets.toMargins();
}

QMargins main_game_scene_view::hud_insets(const QMarginsF& insets, bool landscape)
{
    if (!landscape) {
        return {};
    }
    // Each side is reduced separately and stops at zero: a left inset of 44 becomes 34, a top
    // inset of 4 becomes 0. Rounding to whole pixels comes last.
    const QMarginsF given(std::max(0.0, insets.left() - HUD_SIDE_GIVE), std::max(0.0, insets.top() - HUD_EDGE_GIVE),
                          std::max(0.0, insets.right() - HUD_SIDE_GIVE),
                          std::max(0.0, insets.bottom() - HUD_EDGE_GIVE));
    return given.toMargins();
}

void main_game_scene_view::update_safe_area()
{
    const QMarginsF insets =
        safe_area::insets_of(QSizeF(_screen->size()), scaled_widget_host::window_handle_of(_screen));
    const bool landscape = _screen->landscape();
    const QMargins hud = hud_insets(insets, landscape);
    // Also called in portrait, where the zero insets replace those set in landscape; the atlas and
    // full-screen page follow when they exist.
    _screen->landscape_hud()->set_safe_insets(hud);
    if (map_atlas_panel* atlas = _screen->navigation()->atlas()) {
        atlas->set_safe_insets(hud);
    }
    if (fullscreen_page_host* page = _screen->navigation()->fullscreen()) {
        page->set_safe_insets(hud);
    }
    if (QWidget* safe = _screen->elements().safe_area; safe->layout()) {
        safe->layout()->setContentsMargins(layout_insets(insets, landscape));
    }
}
