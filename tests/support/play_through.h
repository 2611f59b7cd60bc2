#pragma once

#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/stepped_clock.h"

#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

class FixtureApi;
class FixtureMail;
class FixtureSect;
class GameApp;
class GameMenuPage;
class GameMainWindow;
class GameServerFixture;
class QAbstractButton;
class QWindow;
class main_game_screen;

// The real client on its play screen, hosted as the application hosts it: GameApp (its window
// with the scaled holder, the global services, the screen registry with the standard play
// screen, parts and pages) against the fixture server on 127.0.0.1: the API, the character's
// game endpoint, sect and mail endpoints, and the world stream. The window is smaller than the view,
// so everything is drawn scaled (0.6 in portrait). Time and frames move only while the test
// runs them, on the application's one frame clock. Controls are pressed where they are drawn,
// through the scaled holder, as the window system delivers a click.
//
// A test enters, acts through the controls, and reads what the servers received (`intents`,
// `world_commands`, `sect`, `server->requests_to`) and what the screen shows. A mail intent
// changes the mailbox and, as the server's reply would, the game snapshot's revision.
class PlayThrough {
public:
    static constexpr QSize WINDOW{432, 768};
    // The fixture's player, signed in by `enter`.
    static constexpr const char* ACCOUNT = "wanderer";
    static constexpr const char* PASSWORD = "secret1";
    static constexpr int WAIT_MS = 20000;
    // Where every character arrives in the fixture's town.
    static constexpr QPointF SPAWN{1024, 1024};

    // A town NPC the map art places at a logical point of a map the fixture world knows.
    struct Npc {
        QString feature;
        QString name;
        QPointF at;
        QJsonObject map = FixtureWorld::town_map();
    };

    struct Options {
        QList<Npc> npcs;
        // Off: the player has skipped the tutorial guide, whose spotlight would hold the
        // screen for its own steps.
        bool guide = false;
        // The account is an administrator's (the GM ball and panel).
        bool admin = false;
    };

    PlayThrough();
    explicit PlayThrough(const Options& options);
    ~PlayThrough();
    PlayThrough(const PlayThrough&) = delete;
    PlayThrough& operator=(const PlayThrough&) = delete;

    // The game snapshot the game endpoint serves: the benchmark fixture's with `sections`
    // replaced. Call before enter, or later to change what the next reply brings.
    void set_game(const QJsonObject& sections);
    // Signs in, picks the server, loads the character and enters the play screen through the
    // loading overlay, as "进入游戏" does; true once the world is built and the overlay gone.
    bool enter();

    static main_game_screen* screen();
    static GameMainWindow* window();
    // The portrait page the player sees, when it is the page of that id; else nullptr.
    static GameMenuPage* shown_page(const QString& page_id);

    // Frames (and time with them) until done answers true; false after timeout_ms of real time.
    bool run_until(const std::function<bool()>& done, int timeout_ms = WAIT_MS);
    // A few frames, for what follows an action at once (layouts, deferred calls).
    void step(int frames = 6);

    // The window point where a point of the control is drawn (its middle by default).
    // A press and a release where the window system puts them, each delivered whole before the
    // call returns, with no turn of the event loop between or after them (QTest's click takes
    // one); never a double click with the next one.
    static void deliver_click(QWindow* window, QPoint at);
    static QPoint window_point(const QWidget* control);
    static QPoint window_point(const QWidget* control, QPointF local);
    // A click where the control is drawn; false when something else lies on top of it there,
    // or when the press frees the control while it is being delivered.
    bool tap(const QWidget* control);
    void tap_at(QPoint window_point);
    // A key press and release on the control that has the focus (the screen without one).
    void key(Qt::Key key);
    // Focuses the field by a tap and types the text into it, as an input method commits it.
    void type(QWidget* field, const QString& text);

    // Controls anywhere in the view (screens, dialogs and overlays), by name.
    template <typename T = QWidget>
    static T* find(const char* name)
    {
        return find_in_view<T>(name);
    }
    // The shown button of that caption inside `within` (the whole view when none).
    static QAbstractButton* button(const QString& caption, const QWidget* within = nullptr);
    static bool dialog_shown();
    static QString dialog_title();
    // Runs until the modal dialog shows that title and has laid itself out (it takes no tap
    // before); true then.
    bool wait_for_dialog(const QString& title);
    // Closes the modal dialog by its close button; true once it is gone.
    bool close_dialog();
    static QWidget* dialog_content();
    // Every toast shown since the start, in order, once each.
    const QStringList& toasts() const { return _toasts; }

    // Taps the town NPC of that name where the world view draws it; true once the character has
    // reached it and its dialog is open.
    bool talk_to(const QString& npc_name);

    // Landscape mode by the play screen's own buttons: "横屏", and the HUD's "竖屏".
    bool enter_landscape();
    bool leave_landscape();

    // The own character falls where it stands: the world reports it dead, to rise at tick 400 or
    // be revived for 100; true once the death panel shows.
    bool die();

    // What the servers received, oldest first: world commands by `type`, game intents by `kind`
    // (everything when empty).
    QList<QJsonObject> world_commands(const QString& type = {}) const;
    QList<QJsonObject> intents(const QString& kind = {}) const;
    // The own entity's id on the world stream.
    QString self_id() const;

    QTemporaryDir user_data;
    SteppedClock time;
    std::unique_ptr<FixtureServer> server;
    FixtureApi* api = nullptr;
    FixtureWorld* world = nullptr;
    GameServerFixture* game = nullptr;
    FixtureSect* sect = nullptr;
    FixtureMail* mail = nullptr;
    QString account;  // the player's account id at the fixture API
    QJsonObject character;
    std::unique_ptr<GameApp> app;

private:
    template <typename T>
    static T* find_in_view(const char* name);
    static QWidget* view();
    void _frame();
    void _activate();
    void _scroll_to(const QWidget* control);
    void _mount_npcs(const QList<Npc>& npcs);

    QString _pack_path;
    QStringList _toasts;
    QList<QJsonObject> _commands;
    QList<QJsonObject> _intents;
};

template <typename T>
T* PlayThrough::find_in_view(const char* name)
{
    QWidget* root = view();
    return root ? root->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}
