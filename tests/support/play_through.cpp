/*
 * Runs the whole client against fixture servers in the same process and handles it through its
 * window as a player would. Stepped time, the global frame clock and posted events advance
 * together in _frame(), which step() and run_until() repeat. The static lookups go through the
 * running GameApp and give null while the play screen is not current, so enter() comes before the
 * helpers that work on it. What the client sends and the toasts it shows are collected along the
 * way for the test to read.
 */
#include "support/play_through.h"

#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "core/user_data.h"
#include "features/guide/guide_preferences.h"
#include "main_game/main_game_screen.h"
#include "support/api_harness.h"
#include "support/fixture_api.h"
#include "support/fixture_mail.h"
#include "support/fixture_sect.h"
#include "support/fixture_world.h"
#include "support/game_server_fixture.h"
#include "support/player_fixture.h"
#include "support/scripted_patch_service.h"
#include "support/test_pack.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/scene_switch.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"
#include "world/town/town_hotspots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QStyleHints>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

constexpr const char* SERVER = "s1";
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The map art entry of a fixture map: its geometry, no pictures, and the NPCs placed on it. The
// canvas is the map's own size, so an NPC's pivot is its logical point.
QJsonObject art_entry(const QJsonObject& map, const QJsonArray& npcs)
{
    const QJsonArray size{map.value("width"), map.value("height")};
    return {{"logical_size", size},   {"canvas", size},        {"obstacles", map.value("obstacles")},
            {"chunks", QJsonArray()}, {"props", QJsonArray()}, {"npcs", npcs}};
}

// The rect stands on the pivot: an NPC at (300, 500) gets x 280, y 430, width 40 and height 70, so
// the pivot is the middle of its lower edge. The id comes from the feature, so two NPCs with the
// same feature share an id.
QJsonObject npc_record(const PlayThrough::Npc& npc)
{
    const double x = npc.at.x();
    const double y = npc.at.y();
    return {{"id", "npc-" + npc.feature},
            {"name", npc.name},
            {"title", npc.feature},
            {"feature", npc.feature},
            {"line", QStringLiteral("道友请留步。")},
            {"rect", QJsonArray{x - 20, y - 70, 40, 70}},
            {"pivot", QJsonArray{x, y}}};
}

// enter() starts this and does not wait for the task, because it has to run the frames during
// which the switch completes.
QCoro::Task<> switch_to_play_screen()
{
    co_await scene_switch::to(GameClientSession::MAIN_GAME_SCENE);
}

}  // namespace

// Sends the press and the release without running the event loop afterwards. tap() relies on this
// to tell a control freed during the delivery from one freed later by a deferred delete.
void PlayThrough::deliver_click(QWindow* window, QPoint at)
{
    const QPointF global = window->mapToGlobal(QPointF(at));
    QTest::lastMouseTimestamp += 1;
    // The buttons passed along are the state after the event: left held for the press, none for
    // the release. Using QTest's own state and timestamp keeps these clicks consistent with those
    // of QTest::mouseClick().
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, true);
    qt_handleMouseEvent(window, at, global, QTestPrivate::qtestMouseButtons, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, QTest::lastMouseTimestamp);
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
    qt_handleMouseEvent(window, at, global, QTestPrivate::qtestMouseButtons, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, QTest::lastMouseTimestamp);
    // Never a double click with the next one.
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}

PlayThrough::PlayThrough() : PlayThrough(Options()) {}

PlayThrough::PlayThrough(const Options& options) : server(std::make_unique<FixtureServer>())
{
    // Comes first, so that the preferences stored below and the app itself use this run's folder.
    UserData::set_dir(user_data.path());
    if (!server->start()) {
        qFatal("fixture server cannot listen");
    }
    api = new FixtureApi(*server, server.get());
    account = api->add_account(ACCOUNT, PASSWORD, options.admin);
    api->set_servers({QJsonObject{{"id", SERVER}, {"name", "青云"}, {"status", "available"}}});
    character = api->add_character(account, SERVER, PlayerFixture::character());
    const QString id = json::text(character, "id");
    game = new GameServerFixture(*server, id, server.get());
    game->set_game(PlayerFixture::game());
    sect = new FixtureSect(*server, id, server.get());
    mail = new FixtureMail(*server, id, server.get());
    // Uses the global frame clock, the same one _frame() steps for the client.
    world = new FixtureWorld(*server, &FrameClock::instance());
    QObject::connect(world, &FixtureWorld::command_received, world,
                     [this](const QJsonObject& command) { _commands << command; });
    QObject::connect(game, &GameServerFixture::intent_received, game, [this](const QJsonObject& intent) {
        _intents << intent;
        // A mail intent that was taken raises the revision of the game document by one, for
        // example from 7 to 8, and leaves its other keys as they were.
        if (mail->take(intent)) {
            QJsonObject next = game->game();
            next.insert("revision", json::integer(next, "revision") + 1);
            game->set_game(next);
        }
    });
    // The server address, the map art and the guide preference are in place before GameApp is
    // built, so the client finds them from its start.
    ApiHarness::point_at(server->base_url());
    _mount_npcs(options.npcs);
    // Pauses the guide for this character only, by the id the client will load it under.
    if (!options.guide) {
        guide_preferences skipped;
        skipped.load();
        skipped.set_paused(id, true);
    }
    GameApp::Parts parts;
    parts.patch_client = [] { return std::make_unique<ScriptedPatchService>(FrameClock::instance()); };
    app = std::make_unique<GameApp>(parts, &FrameClock::instance());
    window()->resize(WINDOW);
    window()->show();
    _activate();
}

// The player looks at the window: the application has the input focus.
void PlayThrough::_activate()
{
    window()->activateWindow();
    // A window that stays inactive is only logged. The run goes on, but code that depends on focus
    // may then behave differently.
    if (!QTest::qWaitForWindowActive(window())) {
        qWarning() << "the window did not become active";
    }
    step(2);
}

PlayThrough::~PlayThrough()
{
    // The client goes first, while the server it talks to still exists.
    app.reset();
    server.reset();
    // The path is set only when NPCs were mounted. The catalog is forgotten along with the pack,
    // so a later test does not find these NPCs in it.
    if (!_pack_path.isEmpty()) {
        ResourceFs::instance().unmount_pack();
        map_art::forget_catalog();
    }
    qunsetenv("VT_API_BASE_URL");
}

// The NPCs come with the map art, as a resource pack brings it.
void PlayThrough::_mount_npcs(const QList<Npc>& npcs)
{
    if (npcs.isEmpty()) {
        return;
    }
    // Groups the NPCs by map, since the manifest has one entry per map: three NPCs, two of them on
    // the same map, give two entries, one of them with two NPCs.
    QHash<QString, QJsonArray> placed;
    QHash<QString, QJsonObject> geometry;
    for (const Npc& npc : npcs) {
        const QString map_id = json::text(npc.map, "id");
        placed[map_id].append(npc_record(npc));
        geometry.insert(map_id, npc.map);
        world->add_map(npc.map);
    }
    QJsonObject maps;
    for (auto it = placed.cbegin(); it != placed.cend(); ++it) {
        maps.insert(it.key(), art_entry(geometry.value(it.key()), it.value()));
    }
    const QByteArray manifest = QJsonDocument(QJsonObject{{"maps", maps}}).toJson();
    _pack_path = user_data.filePath("npcs.zip");
    QFile file(_pack_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TestPack::build({{map_art::MANIFEST_PATH, manifest}})) < 0) {
        qFatal("cannot write the NPC pack");
    }
    // Closed before mounting, so that bytes still buffered by QFile are in the file when the pack
    // is read.
    file.close();
    ResourceFs::instance().mount_pack(_pack_path);
    // A catalog read before the mount would lack these NPCs, so it has to be looked up again.
    map_art::forget_catalog();
}

void PlayThrough::set_game(const QJsonObject& sections)
{
    // Starts from the standard game on each call, so sections given to an earlier call do not
    // carry over. A given section replaces the standard one whole; the two are not merged.
    QJsonObject next = PlayerFixture::game();
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        next.insert(it.key(), it.value());
    }
    game->set_game(next);
}

bool PlayThrough::enter()
{
    GameClientSession* session = GameApp::client_session();
    const QJsonObject signed_in = ApiHarness::wait(session->authenticate(ACCOUNT, PASSWORD, false));
    session->select_server(SERVER);
    const QJsonObject loaded = ApiHarness::wait(session->load_selected_character());
    // Both answers are checked together after the load, so the warning shows which of the two
    // steps failed.
    if (!json::boolean(signed_in, "ok") || !json::boolean(loaded, "ok")) {
        qWarning() << "cannot load the character" << signed_in << loaded;
        return false;
    }
    switch_to_play_screen();
    // Waits for three things: the play screen is current, it has finished its entry loading, and
    // the loading overlay is no longer busy. The screen is looked up anew each time, because it
    // appears only during the switch.
    const bool entered = run_until([] {
        main_game_screen* play = screen();
        return play && play->entry_loading_ready() && !GameApp::scene_loading()->busy();
    });
    // The loading overlay has gone: the player looks at the play screen.
    _activate();
    return entered;
}

// Null when there is no window or another screen is current, which is also how callers tell that
// the play screen was left.
main_game_screen* PlayThrough::screen()
{
    return window() ? qobject_cast<main_game_screen*>(window()->current_screen()) : nullptr;
}

GameMenuPage* PlayThrough::shown_page(const QString& page_id)
{
    main_game_screen* play = screen();
    // A page that is not the active one gives null even if it exists, and so does an active one
    // that is hidden.
    GameMenuPage* page = play && play->active_page() == page_id ? play->menu_page(page_id) : nullptr;
    return page && page->isVisible() ? page : nullptr;
}

GameMainWindow* PlayThrough::window()
{
    return GameApp::main_window();
}

QWidget* PlayThrough::view()
{
    return window() ? window()->view() : nullptr;
}

void PlayThrough::_frame()
{
    // Time moves before the frame, so whatever the frame calls already reads the new time.
    time.advance_ms(FRAME_SECONDS * 1000.0);
    FrameClock::instance().step(FRAME_SECONDS);
    QCoreApplication::processEvents();
    GameFloatingTip& tips = FloatingTips();
    // Tips are gathered on every frame, because one may come and go before a test looks. A text is
    // kept once, so the same message shown twice gives a single entry.
    QStringList showing = tips.pending_texts();
    for (GameFloatingTipItem* item : tips.visible_tips()) {
        // Puts visible tips ahead of the pending ones and turns their order round: visible A, B
        // and pending C become B, A, C.
        showing.prepend(item->message());
    }
    for (const QString& text : std::as_const(showing)) {
        if (!_toasts.contains(text)) {
            _toasts << text;
        }
    }
}

bool PlayThrough::run_until(const std::function<bool()>& done, int timeout_ms)
{
    // The timeout counts real milliseconds, while each try moves stepped time by one frame. A
    // frame runs before done is asked, so a condition that already holds still costs one.
    return QTest::qWaitFor(
        [&] {
            _frame();
            return done();
        },
        timeout_ms);
}

void PlayThrough::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        _frame();
    }
}

QPoint PlayThrough::window_point(const QWidget* control)
{
    return window_point(control, QPointF(control->rect().center()));
}

// Through every scaled holder on the way (the view's, a side sheet's page holder).
QPoint PlayThrough::window_point(const QWidget* control, QPointF local)
{
    return window_mapping::to_window(control).map(local).toPoint();
}

// A control in a scrolling list is scrolled to first, as the player would.
void PlayThrough::_scroll_to(const QWidget* control)
{
    // Goes through all ancestors, so a control in nested scroll areas is brought into view in
    // each, the inner one first.
    for (QWidget* above = control->parentWidget(); above; above = above->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(above); scroll && scroll->widget()) {
            scroll->ensureWidgetVisible(const_cast<QWidget*>(control), 8, 8);
        }
    }
    // Lets the scrolled content settle, since tap() works out the window point right after this.
    step(2);
}

bool PlayThrough::tap(const QWidget* control)
{
    // Null is accepted and answered with false, so the result of a lookup can be passed in
    // unchecked.
    if (!control || !control->isVisible()) {
        return false;
    }
    _scroll_to(control);
    const QPoint at = window_point(control);
    QWidget* hit = scaled_widget_host::widget_at(window(), at);
    // A hit on a child of the control, such as a label on a button, counts as a hit on the
    // control. Anything else in front means a player could not press it, so the tap is refused.
    if (hit != control && !control->isAncestorOf(hit)) {
        qWarning() << control->objectName() << "is covered by" << (hit ? hit->objectName() : QString("nothing"));
        return false;
    }
    // A handler never frees the control whose press it handles: the press is still being
    // delivered through the holder's proxy when the handler returns. What it leaves for the
    // event loop is freed after the delivery.
    const QString name = control->objectName();
    bool freed = false;
    const QMetaObject::Connection watch = QObject::connect(control, &QObject::destroyed, [&freed] { freed = true; });
    deliver_click(window()->windowHandle(), at);
    // Stops watching before the frames below run: a deferred delete there is allowed, and the
    // lambda must not outlive the local flag it writes to.
    QObject::disconnect(watch);
    if (freed) {
        qWarning() << name << "was freed while its own press was delivered";
        return false;
    }
    step(2);
    return true;
}

// Through the platform window, so the first input pass (the touch layer's readers) sees it.
void PlayThrough::tap_at(QPoint window_point)
{
    // Unlike tap(), this does not look at what lies under the point, so it suits targets that are
    // drawn rather than being widgets, such as an NPC.
    QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, window_point);
    step(2);
}

void PlayThrough::key(Qt::Key key)
{
    QWidget* focused = QApplication::focusWidget();
    // Focus in another window is ignored; the key then goes to the host of the view, as it does
    // when nothing has focus.
    QWidget* target = focused && focused->window() == window() ? focused : window()->view_host();
    QTest::keyClick(target, key);
    step(2);
}

// Chinese arrives as an input method's committed text.
void PlayThrough::type(QWidget* field, const QString& text)
{
    tap(field);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(field, &commit);
    step(2);
}

QAbstractButton* PlayThrough::button(const QString& caption, const QWidget* within)
{
    const QWidget* root = within ? within : view();
    if (!root) {
        return nullptr;
    }
    for (QAbstractButton* found : root->findChildren<QAbstractButton*>()) {
        // Hidden buttons are skipped, since a page out of sight may have one with the same
        // caption.
        if (found->text() == caption && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

bool PlayThrough::dialog_shown()
{
    return screen() && screen()->dialog()->shown();
}

QString PlayThrough::dialog_title()
{
    auto* title = dialog_shown() ? screen()->dialog()->findChild<QLabel*>("NoticeTitle") : nullptr;
    return title ? title->text() : QString();
}

bool PlayThrough::wait_for_dialog(const QString& title)
{
    // The right title is not enough: a dialog still awaiting its first layout has no final
    // positions to tap. A match with a non-empty title also means that screen() is not null in the
    // second test.
    return run_until([&title] { return dialog_title() == title && !screen()->dialog()->awaiting_first_layout(); });
}

bool PlayThrough::close_dialog()
{
    // Succeeds only once the dialog is no longer shown, not as soon as the button was pressed.
    return dialog_shown() && tap(screen()->dialog()->findChild<QWidget*>("CloseButton")) &&
           run_until([] { return !dialog_shown(); });
}

QWidget* PlayThrough::dialog_content()
{
    return dialog_shown() ? screen()->dialog()->custom_content() : nullptr;
}

bool PlayThrough::talk_to(const QString& npc_name)
{
    GameWorldPresenter* world_view = screen()->presenter();
    for (const TownNpc& npc : world_view->hotspots()->npcs()) {
        if (npc.name() == npc_name) {
            // mapFromScene() answers in coordinates of the viewport, so the viewport, and not the
            // presenter, is the widget mapped to the window.
            const QPoint drawn = world_view->mapFromScene(npc.bounds.center());
            tap_at(window_point(world_view->viewport(), QPointF(drawn)));
            return wait_for_dialog(npc_name);
        }
    }
    qWarning() << "no NPC" << npc_name << "on the map";
    return false;
}

bool PlayThrough::enter_landscape()
{
    main_game_screen* play = screen();
    // The turn is complete when both the screen and the window have made it: the screen reports
    // landscape and the window has a design canvas. leave_landscape() waits for the reverse of
    // both.
    const bool entered = tap(play->findChild<QWidget*>("FullscreenButton")) &&
                         run_until([play] { return play->landscape() && !window()->design_canvas().isEmpty(); });
    _activate();
    return entered;
}

bool PlayThrough::leave_landscape()
{
    main_game_screen* play = screen();
    const bool left = tap(button(QStringLiteral("竖屏"), play)) &&
                      run_until([play] { return !play->landscape() && window()->design_canvas().isEmpty(); });
    _activate();
    return left;
}

bool PlayThrough::die()
{
    // The death arrives as a world update from the server for the player's own entity. The client
    // is not changed directly, so the panel shows up only if the client handles the update.
    world->push({{"update",
                  QJsonArray{QJsonObject{
                      {"entity_id", self_id()}, {"state", "dead"}, {"health_current", 0}, {"respawn_tick", 400}}}},
                 {"revival", QJsonObject{{"cost", 100}}}});
    return run_until([] {
        const QWidget* panel = find("DeathPanel");
        return panel != nullptr && panel->isVisible();
    });
}

QList<QJsonObject> PlayThrough::world_commands(const QString& type) const
{
    QList<QJsonObject> picked;
    for (const QJsonObject& command : _commands) {
        // An empty type picks every command, in the order received; intents() treats an empty kind
        // the same way.
        if (type.isEmpty() || json::text(command, "type") == type) {
            picked << command;
        }
    }
    return picked;
}

QList<QJsonObject> PlayThrough::intents(const QString& kind) const
{
    QList<QJsonObject> picked;
    for (const QJsonObject& intent : _intents) {
        if (kind.isEmpty() || json::text(intent, "kind") == kind) {
            picked << intent;
        }
    }
    return picked;
}

QString PlayThrough::self_id() const
{
    // The player's entity in the world has an id of its own, worked out from the character's id;
    // updates pushed to the world have to use this one.
    return FixtureWorld::self_id(json::text(character, "id"));
}
