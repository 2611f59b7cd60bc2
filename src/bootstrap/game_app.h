#pragma once

#include "ui/screens/screen_registry.h"

#include <QObject>
#include <functional>
#include <future>
#include <memory>

class FrameClock;
class FullClientCheck;
class GameClientSession;
class GameMainWindow;
class GameSettings;
class PatchService;
class SceneLoading;
class SystemBarsControl;
class mobile_ui;

// The application: the window and the global services, created in the order start-up
// needs and owned for the whole run. Each service is reached by its global name through
// the static accessors below (nullptr when the running application has none).
class GameApp : public QObject {
    Q_OBJECT
public:
    // How the services that talk to the outside are made; tests script them.
    struct Parts {
        std::function<std::unique_ptr<PatchService>()> patch_client;
        std::function<std::unique_ptr<FullClientCheck>()> full_client_update;
        std::function<std::unique_ptr<SystemBarsControl>()> system_bars;
    };
    static Parts installed_parts();

    explicit GameApp(const Parts& parts = installed_parts(), FrameClock* clock = nullptr);
    ~GameApp() override;

    // Opens the boot screen, which opens the window (see boot).
    void start();
    // The whole run: the application, its event loop, and a restart asked for on the way.
    // Once the game is torn down, `end_process` (when given) is handed the exit code before
    // the emptied window is freed: a process that ends there leaves the window's native
    // surfaces to the window system, which frees them with the connection. Should it return,
    // the window goes too and run() returns the code.
    static int run(const std::function<void(int)>& end_process = {});

    static GameApp* instance();
    static GameMainWindow* main_window();
    static ScreenRegistry& screens();
    static PatchService* patch_client();
    static SceneLoading* scene_loading();
    static GameClientSession* client_session();
    static GameSettings* settings();
    static FullClientCheck* full_client_update();
    static SystemBarsControl* system_bars();

private:
    void _register_screens();
    bool _switch_to(const QString& path);
    void _follow_login_end();

    FrameClock* _clock;
    // The system's font list being read (application_font).
    std::future<void> _fonts_read;
    ScreenRegistry _screens;
    std::unique_ptr<GameMainWindow> _window;
    std::unique_ptr<PatchService> _patch_client;
    std::unique_ptr<SceneLoading> _scene_loading;
    std::unique_ptr<GameClientSession> _client_session;
    std::unique_ptr<GameSettings> _settings;
    std::unique_ptr<FullClientCheck> _full_client_update;
    std::unique_ptr<SystemBarsControl> _system_bars;
    std::unique_ptr<mobile_ui> _touch_layer;
};
