#include "main_game/main_game_input.h"

#include "client/services/gameplay_service.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "main_game/main_game_input_rules.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/scaled_widget_host.h"
#include "world/game_world_presenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The gate, the keys and the steering; the commands and landscape mode have files of their own.

main_game_input::main_game_input(main_game_screen* screen, FrameClock& clock, GameSettings* settings)
    : QObject(screen), _screen(screen), _clock(clock), _settings(settings), _display(clock, settings)
{
    _steer = [screen](QPointF direction) { screen->presenter()->predict_own(direction); };
}

main_game_input::~main_game_input()
{
    qApp->removeEventFilter(this);
}

void main_game_input::start()
{
    qApp->installEventFilter(this);
    connect(&_clock, &FrameClock::frame, this, &main_game_input::_steer_frame);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { set_window_focused(state == Qt::ApplicationActive); });
    _connect_portrait();
    _connect_hud();
    if (_settings) {
        connect(_settings, &GameSettings::changed, this, &main_game_input::refresh_skill_aim);
        // A new HUD scale applies at once while the landscape canvas is up.
        connect(_settings, &GameSettings::changed, this, [this] {
            if (landscape()) {
                _display.refit();
            }
        });
    }
    refresh_skill_slots();
}

bool main_game_input::can_interact() const
{
    main_game_input_rules::Gate gate;
    gate.leaving = _leaving;
    gate.dialog_shown = _screen->_dialog->shown();
    gate.social_popup = _screen->_social && _screen->_social->summon_open();
    gate.map_open = _screen->_navigation->atlas() != nullptr;
    gate.map_blocked = _screen->_navigation->map_blocks_input();
    return main_game_input_rules::gate_open(gate);
}

bool main_game_input::_connected() const
{
    return _screen->_presenter->stream && _screen->_presenter->stream->connected();
}

// Key events of the screen's window come here before any control sees them.
bool main_game_input::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == _screen->window()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat()) {
                return press && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Tab) && _keys_apply();
            }
            if (!press) {
                _keys.release(key->key());
                return false;
            }
            _keys.press(key->key());
            return _on_key(watched, key);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool main_game_input::_on_key(QObject* receiver, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) {
        // A control that takes the cancel action itself comes first: the modal dialog closes
        // itself, and a text field being typed in gives up the focus (and the on-screen
        // keyboard); the next cancel runs the chain, which keeps what was typed.
        if (auto* field = qobject_cast<QLineEdit*>(receiver); field && _screen->isAncestorOf(field)) {
            field->clearFocus();
            return true;
        }
        return !_screen->_dialog->shown() && _screen->isVisible() && cancel();
    }
    const bool space = key->key() == Qt::Key_Space;
    if ((!space && key->key() != Qt::Key_Tab) || key->modifiers().testFlag(Qt::ShiftModifier) || !_keys_apply()) {
        return false;
    }
    if (space) {
        dodge();
        return true;
    }
    if (!landscape()) {
        return false;
    }
    switch_target();
    return true;
}

bool main_game_input::_keys_apply() const
{
    // The screen is drawn inside the window's scaled holder, whose own focus the application
    // reports: the field being typed in is the focused control of the screen's tree.
    QWidget* focus = scaled_widget_host::focused_control(_screen);
    const bool typing =
        qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
    const main_game_navigation* navigation = _screen->_navigation;
    return _screen->_state && !typing && _screen->_active_page == main_game_pages::WORLD &&
           !_screen->_dialog->shown() && !navigation->atlas() && !navigation->fullscreen() &&
           !(_screen->_sheet && _screen->_sheet->isVisible());
}

QPointF main_game_input::_held_direction() const
{
    return _keys.direction();
}

bool main_game_input::_steering_blocked() const
{
    const main_game_navigation* navigation = _screen->_navigation;
    return !can_interact() || !_window_focused || !_connected() || _screen->_sheet->isVisible() ||
           navigation->atlas() || navigation->fullscreen();
}

void main_game_input::_steer_frame()
{
    landscape_hud_shell* hud = _screen->_exploration;
    if (!_screen->_state || !landscape() || !hud) {
        return;
    }
    const bool blocked = _steering_blocked();
    hud->set_blocked(blocked);
    if (blocked) {
        stop_steering(true);
        return;
    }
    // The guide's lock holds the stick alone; once it ends (the guide skipped, its step done)
    // the stick takes touches again, since the HUD's own unblocking acts only on a change.
    const bool locked = _screen->_guide && _screen->_guide->interaction_locked();
    hud->set_joystick_enabled(!locked);
    if (locked) {
        stop_steering(true);
        return;
    }
    QPointF direction = hud->joystick_direction();
    if (direction.isNull()) {
        direction = _held_direction();
    }
    if (direction.isNull()) {
        stop_steering(false);
        return;
    }
    _steer(main_game_input_rules::steering_direction(direction));
    _steering = true;
}

void main_game_input::stop_steering(bool reset)
{
    if (_steering) {
        _steer(QPointF());
    }
    _steering = false;
    if (reset && _screen->_exploration) {
        _screen->_exploration->reset_joystick();
    }
}

void main_game_input::set_window_focused(bool focused)
{
    _window_focused = focused;
    if (!focused) {
        _keys.clear();
        stop_steering(true);
    }
}

void main_game_input::leave_screen()
{
    if (_screen->_sender) {
        _screen->_sender->stop();
    }
    if (_screen->_social) {
        _screen->_social->dispose();
    }
    stop_steering(true);
    _display.restore();
}

QString main_game_input::_setting_text(const char* key, const QString& fallback) const
{
    const QString value = _settings ? _settings->values().value(key).toString() : QString();
    return value.isEmpty() ? fallback : value;
}

bool main_game_input::_setting_flag(const char* key) const
{
    return !_settings || _settings->values().value(key).toBool(true);
}
