#pragma once

#include "data/game_server_catalog.h"
#include "ui/dialogs/game_notice_content.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class GameNoticeDialog;
class QPushButton;

// Server selection, between the login and the game: the account button, the chosen server
// with its state, "进入游戏" and the age badge. Every visit fetches the server list and
// chooses the first server that can be entered; the player may choose another in the list
// dialog, look at the account and go back to login, or read the age notice. "进入游戏" loads
// the account's character on the chosen server and goes on, behind the loading overlay, to
// the play screen or to character creation. It talks to the server only through the client
// object.
class server_selection_screen : public QWidget {
    Q_OBJECT
public:
    static constexpr int BASE_MARGIN = 24;

    // Loads the screen of a path behind the loading overlay and switches to it; false for a
    // busy loader or a failed load.
    using SceneLoader = std::function<QCoro::Task<bool>(QString path)>;
    // The loader the application installs (`SceneLoading`); false while it has none.
    static SceneLoader global_loader();

    // What the screen's layout sets.
    struct Settings {
        GameServerCatalog server_catalog;
        std::optional<GameNoticeContent> age_notice;

        // The screen as the client ships it, with its age notice.
        static Settings standard();
    };

    explicit server_selection_screen(SceneLoader load_scene, const Settings& settings = Settings::standard(),
                                     QWidget* parent = nullptr, FrameClock* clock = nullptr);

    const GameServerCatalog& server_catalog() const { return _catalog; }
    bool leaving() const { return _leaving; }
    bool loading() const { return _loading; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _build();
    QWidget* _build_top_row();
    QWidget* _build_bottom();
    void _enter();

    QCoro::Task<> _load_servers();
    void _refresh_selected_server();
    void _show_servers();
    void _select_server(const QString& server_id);
    void _show_account();
    void _return_to_login();
    void _show_age_notice();
    QCoro::Task<> _enter_game();
    void _restore_after_entering(const QString& message);
    void _update_safe_area();

    SceneLoader _load_scene;
    Settings _settings;
    FrameClock& _clock;
    GameServerCatalog _catalog;
    bool _leaving = false;
    bool _loading = false;

    QWidget* _safe_area = nullptr;
    QPushButton* _account_button = nullptr;
    QPushButton* _server_button = nullptr;
    QPushButton* _enter_button = nullptr;
    QPushButton* _age_rating = nullptr;
    GameNoticeDialog* _dialog = nullptr;
};
