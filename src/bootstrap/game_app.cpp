#include "bootstrap/game_app.h"

#include "auth/login_screen.h"
#include "bootstrap/app_restart.h"
#include "bootstrap/boot.h"
#include "bootstrap/first_paint_exit.h"
#include "bootstrap/full_client_check.h"
#include "bootstrap/full_client_update.h"
#include "bootstrap/online_updates.h"
#include "bootstrap/scene_loading.h"
#include "character_creation/character_creation_screen.h"
#include "client/game_client_session.h"
#include "client/patch/patch_client.h"
#include "client/patch/patch_fetch_target.h"
#include "client/patch/patch_fetcher.h"
#include "client/patch/patch_service.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "core/global_objects.h"
#include "core/module_loader.h"
#include "features/character/character_growth_hooks.h"
#include "features/collection/collection_panel.h"
#include "main_game/main_game_screen.h"
#include "platform/android_system_bars.h"
#include "server_selection/server_selection_screen.h"
#include "ui/art/login_backdrop.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scene_switch.h"
#include "ui/screens/screen_switch.h"
#include "ui/text/application_font.h"
#include "ui/text/qt_texts.h"
#include "ui/touch/mobile_ui.h"

#include <QApplication>

namespace {

GameApp* running = nullptr;

template <typename T>
std::unique_ptr<T> make(const std::function<std::unique_ptr<T>()>& factory)
{
    return factory ? factory() : nullptr;
}

// The entry screens' switch behind the overlay: false while the application has no loader.
QCoro::Task<bool> load_scene(QString path)
{
    SceneLoading* loading = GameApp::scene_loading();
    if (loading == nullptr) {
        co_return false;
    }
    const SceneLoading::LoadResult result = co_await loading->load_scene(path);
    co_return result == SceneLoading::LoadResult::ok;
}

}  // namespace

GameApp::Parts GameApp::installed_parts()
{
    Parts parts;
    parts.patch_client = [] { return std::make_unique<PatchClient>(); };
    parts.system_bars = [] { return std::make_unique<AndroidSystemBars>(); };
    // Made after the window and the screen loader: its prompt covers the window and waits
    // for the loader's overlay.
    parts.full_client_update = [] {
        return std::make_unique<FullClientUpdate>(GameApp::main_window()->view(), GameApp::scene_loading());
    };
    return parts;
}

GameApp::GameApp(const Parts& parts, FrameClock* clock) : _clock(clock ? clock : &FrameClock::instance())
{
    running = this;
    // Before any control takes the application's font.
    _fonts_read = application_font::install();
    qt_texts::install();
    _register_screens();
    character_growth_hooks::collection() = &collection_panel::make;
    screen_switch::install([this](const QString& path) { return _switch_to(path); });
    _window = std::make_unique<GameMainWindow>();
    boot::prepare_login_scenery(_window.get());
    // First: the patch client mounts the active resource patch before anything loads a resource.
    _patch_client = make(parts.patch_client);
    GlobalObjects::put("PatchClient", dynamic_cast<QObject*>(_patch_client.get()));
    // Before the client object, whose patch downloader is handed the loader's overlay.
    _scene_loading = std::make_unique<SceneLoading>(_window.get(), _screens, _patch_client.get(), _clock);
    LoadingOverlayFlow::install(_scene_loading.get());
    scene_switch::install(load_scene);
    // The update banner comes when start-up starts the online patch checks.
    online_updates::install(_window->view(), _scene_loading.get());
    _client_session = std::make_unique<GameClientSession>();
    // A scripted patch client offers the segmented downloader nothing and keeps its own download.
    if (auto* target = dynamic_cast<PatchFetchTarget*>(_patch_client.get())) {
        _client_session->findChild<PatchFetcher*>()->install(target, _scene_loading.get());
    }
    // The rest in no particular order.
    _settings = std::make_unique<GameSettings>();
    GameSettings::set_instance(_settings.get());
    GameFloatingTip::install_global(new GameFloatingTip(_window->view(), GameFloatingTip::DISPLAY_LAYER, _clock));
    _full_client_update = make(parts.full_client_update);
    _system_bars = make(parts.system_bars);
    _touch_layer = std::make_unique<mobile_ui>(*_clock);
    _follow_login_end();
}

// A login the server ended: its message, then straight back to the login screen. A saved login
// that could not be written is told as well.
void GameApp::_follow_login_end()
{
    connect(_client_session.get(), &GameClientSession::session_expired, this,
            [](const QString& message) { FloatingTips().show_tip(message); });
    connect(_client_session.get(), &GameClientSession::login_save_failed, this,
            [](const QString& message) { FloatingTips().show_tip(message); });
    connect(_client_session.get(), &GameClientSession::scene_requested, this,
            [](const QString& path) { screen_switch::to(path); });
}

GameApp::~GameApp()
{
    // The screens go first: they may still use the services while they are freed.
    _window.reset();
    // The login scenery's workers end with the application that started them.
    login_backdrop::release();
    _touch_layer.reset();
    _system_bars.reset();
    _full_client_update.reset();
    GameSettings::set_instance(nullptr);
    _settings.reset();
    _client_session.reset();
    PatchClient::set_banner_factory({});
    LoadingOverlayFlow::install(nullptr);
    _scene_loading.reset();
    _patch_client.reset();
    screen_switch::install({});
    scene_switch::install({});
    running = nullptr;
}

void GameApp::_register_screens()
{
    _screens.add(GameClientSession::LOGIN_SCENE, [this](const QVariant&) {
        return new login_screen(login_screen::Settings::standard(), nullptr, _clock);
    });
    _screens.add(GameClientSession::SERVER_SELECTION_SCENE, [this](const QVariant&) {
        return new server_selection_screen(server_selection_screen::global_loader(),
                                           server_selection_screen::Settings::standard(), nullptr, _clock);
    });
    _screens.add(GameClientSession::CHARACTER_CREATION_SCENE, [this](const QVariant&) {
        return new character_creation_screen(character_creation_screen::Settings::standard(),
                                             character_creation_screen::Navigation::standard(), nullptr, _clock);
    });
    _screens.add(GameClientSession::MAIN_GAME_SCENE, [this](const QVariant&) {
        // The game's sounds come from the audio module: it loads while the game is built.
        ModuleLoader::instance().start(ModuleLoader::Module::audio);
        return new main_game_screen(_client_session.get(), _settings.get(), main_game_parts::standard(), nullptr,
                                    _clock);
    });
}

// The direct switch of the entry screens: no overlay, the screen is made on the spot.
bool GameApp::_switch_to(const QString& path)
{
    QWidget* screen = _screens.build(path);
    if (!screen) {
        return false;
    }
    _window->change_screen(screen);
    return true;
}

void GameApp::start()
{
    auto* first = new boot;
    first_paint_exit::arm_if_asked(_window.get());
    _window->change_screen(first);
    first->run();
}

int GameApp::run(const std::function<void(int)>& end_process)
{
    int code = 0;
    // Outlives the game: only its shell is left (the quit has closed it already), and freeing
    // that costs round trips to the window system for nothing the player sees.
    std::unique_ptr<GameMainWindow> window;
    {
        GameApp app;
        app.start();
        FrameClock::instance().start();
        code = QApplication::exec();
        FrameClock::instance().stop();
        app._window->close_contents();
        window = std::move(app._window);
    }
    app_restart::launch_if_requested();
    if (end_process) {
        end_process(code);
    }
    return code;
}

GameApp* GameApp::instance()
{
    return running;
}

GameMainWindow* GameApp::main_window()
{
    return running ? running->_window.get() : nullptr;
}

ScreenRegistry& GameApp::screens()
{
    Q_ASSERT(running);
    return running->_screens;
}

PatchService* GameApp::patch_client()
{
    return running ? running->_patch_client.get() : nullptr;
}

GameClientSession* GameApp::client_session()
{
    return running ? running->_client_session.get() : nullptr;
}

SceneLoading* GameApp::scene_loading()
{
    return running ? running->_scene_loading.get() : nullptr;
}

GameSettings* GameApp::settings()
{
    return running ? running->_settings.get() : nullptr;
}

FullClientCheck* GameApp::full_client_update()
{
    return running ? running->_full_client_update.get() : nullptr;
}

SystemBarsControl* GameApp::system_bars()
{
    return running ? running->_system_bars.get() : nullptr;
}
