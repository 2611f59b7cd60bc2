#pragma once

#include <QObject>
#include <QPointer>

class GameAdminApi;
class GameNoticeDialog;
class GamePlayerState;
class GameSettings;
class QWidget;
class gm_ball;

// Places the GM button on a layer of the play screen and opens the GM panel in the play
// screen's dialog. The button shows only while the account is an administrator, the setting
// `gm_ball` is on and the dialog is closed; the host calls refresh() when the account's
// permissions change (the dialog and the settings are watched here). The rights are tested once
// more when the button is tapped. The gate is a convenience: the server authorises every call.
class gm_tools : public QObject {
    Q_OBJECT
public:
    static constexpr const char* SETTING = "gm_ball";
    static constexpr const char* PANEL_TITLE = "GM 管理";

    gm_tools(QWidget* layer, GameNoticeDialog* dialog, GameAdminApi* session, GamePlayerState* state,
             GameSettings* settings, QObject* parent = nullptr);

    static bool should_show(bool admin, bool setting_on, bool dialog_open);
    gm_ball* ball() const { return _ball; }
    // Opens the panel when the account is still an administrator.
    void open_panel();

public Q_SLOTS:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    gm_ball* _ball = nullptr;
    QPointer<GameNoticeDialog> _dialog;
    GameAdminApi* _session = nullptr;
    QPointer<GamePlayerState> _state;
    QPointer<GameSettings> _settings;
};
