/*
 * Keeps the button's visibility in step with rights, setting and dialog, and opens the panel on a
 * tap. Settings changes, dialog show and hide events and the host all lead to refresh(), which
 * works the visibility out afresh.
 */
#include "features/admin/gm_tools.h"

#include "client/game_admin_api.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "features/admin/gm_ball.h"
#include "features/admin/gm_panel.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QEvent>

gm_tools::gm_tools(QWidget* layer, GameNoticeDialog* dialog, GameAdminApi* session, GamePlayerState* state,
                   GameSettings* settings, QObject* parent)
    : QObject(parent), _ball(new gm_ball(layer)), _dialog(dialog), _session(session), _state(state), _settings(settings)
{
    connect(_ball, &gm_ball::activated, this, &gm_tools::open_panel);
    if (_settings) {
        connect(_settings, &GameSettings::changed, this, &gm_tools::refresh);
    }
    if (_dialog) {
        _dialog->installEventFilter(this);
    }
    refresh();
}

bool gm_tools::should_show(bool admin, bool setting_on, bool dialog_open)
{
    return admin && setting_on && !dialog_open;
}

void gm_tools::refresh()
{
    // Without a settings object, or with no stored value, the button counts as switched on.
    const bool setting_on = !_settings || _settings->values().value(SETTING).toBool(true);
    const bool dialog_open = _dialog && _dialog->shown();
    _ball->setVisible(should_show(_session && _session->is_admin(), setting_on, dialog_open));
    _ball->raise();
}

bool gm_tools::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _dialog && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        refresh();
    }
    // The event is passed on, so the dialog still handles it.
    return QObject::eventFilter(watched, event);
}

void gm_tools::open_panel()
{
    // If the dialog is gone or the rights were lost, the tap only updates the button.
    if (!_dialog || !_session || !_session->is_admin()) {
        refresh();
        return;
    }
    auto* panel = new gm_panel();
    // Session and state go in before open_content, since the panel uses them once shown.
    panel->set_session(_session);
    panel->set_state(_state);
    _dialog->open_content(PANEL_TITLE, panel, QString(), true);
    refresh();
}
