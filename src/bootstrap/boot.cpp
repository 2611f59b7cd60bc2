#include "bootstrap/boot.h"

#include "bootstrap/benchmark_handover.h"
#include "bootstrap/full_client_check.h"
#include "bootstrap/game_app.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "client/patch/patch_service.h"
#include "core/log_categories.h"
#include "core/module_loader.h"
#include "platform/platform_info.h"
#include "platform/system_bars_control.h"
#include "ui/art/login_backdrop.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

void set_immersive(bool enabled)
{
    if (SystemBarsControl* bars = GameApp::system_bars()) {
        bars->set_immersive(enabled);
    }
}

}  // namespace

boot::boot(QWidget* parent) : QWidget(parent)
{
    setObjectName("boot");
    setProperty(ScreenRegistry::PATH_PROPERTY, "boot");
}

QCoro::Task<> boot::run()
{
    if (_hand_over_to_benchmark()) {
        _open_window();
        co_return;
    }
    // The saved logins the login screen reads are sealed by the crypto module: it loads while
    // the checks run.
    ModuleLoader::instance().start(ModuleLoader::Module::crypto);
    QPointer<boot> self(this);
    set_immersive(true);
    FullClientCheck* full_client = GameApp::full_client_update();
    if (full_client && (PlatformInfo::is_android() || PlatformInfo::has_feature("windows_client"))) {
        // Not waited for: the prompt opens on its own when a release is found.
        QCoro::Task<> check = full_client->check_update();
    }
    if (PatchService* patch = GameApp::patch_client()) {
        // A check that answers at once lets the window open on the login screen instead of
        // drawing this screen for a moment first; a slow one opens it on this screen.
        QTimer::singleShot(WINDOW_DELAY_MS, this, &boot::_open_window);
        co_await patch->check_update();
        if (self && (!patch->candidate().isEmpty() || patch->pending())) {
            _open_window();
            // Returns when the player declined or postponed; a taken patch ends in a restart.
            co_await GameApp::scene_loading()->ask_update();
        }
    }
    if (self) {
        // Opened before the login screen is made: the window system maps it meanwhile, and
        // its first paint still comes after the switch.
        _open_window();
        _enter();
    }
}

const char* boot::_benchmark_of_build()
{
    for (const auto& [tag, benchmark] : {std::pair{"interaction_benchmark", BenchmarkHandover::INTERACTION},
                                         std::pair{"performance_benchmark", BenchmarkHandover::LOAD}}) {
        if (PlatformInfo::has_feature(tag)) {
            return benchmark;
        }
    }
    return nullptr;
}

bool boot::_hand_over_to_benchmark()
{
    const char* benchmark = _benchmark_of_build();
    if (benchmark == nullptr) {
        return false;
    }
    new BenchmarkHandover(benchmark, this);
    return true;
}

void boot::_enter()
{
    if (_leaving) {
        return;
    }
    _leaving = true;
    QWidget* login = GameApp::screens().build(GameClientSession::LOGIN_SCENE);
    if (!login) {
        // The trial boot is left unmarked, so the next start rolls a fresh patch back.
        qCWarning(vt_ui) << "the login screen cannot be made; start-up stops here";
        return;
    }
    set_immersive(false);
    GameMainWindow* window = GameApp::main_window();
    if (PatchService* patch = GameApp::patch_client()) {
        connect(
            window, &GameMainWindow::screen_changed, window, [patch] { patch->mark_healthy(); },
            Qt::SingleShotConnection);
        patch->start_online_checks();
    }
    window->change_screen(login);
}

// The login screen fills the view: its scenery, its title and the picture the holder draws
// the whole screen into are made on workers while start-up goes on, at the size and device
// pixels the window will give them. Early, so the workers' fonts load while the rest of
// start-up makes no text.
void boot::prepare_login_scenery(GameMainWindow* window)
{
    if (_benchmark_of_build() != nullptr) {
        return;
    }
    const qreal scale = GameMainWindow::scale_for(window->size(), {}, {});
    const QSize view = (QSizeF(window->size()) / scale).toSize();
    const qreal device_scale = scale * window->devicePixelRatioF();
    const qreal ratio = std::max(1.0, device_scale);
    login_backdrop::prepare(view, ratio);
    // A view shown at less than a device pixel a unit is drawn at one, in tiles no larger than
    // the window: the picture is the window's size, and each tile is drawn into it in turn.
    const QSizeF pixels =
        device_scale >= 1.0 ? QSizeF(view) * ratio : QSizeF(window->size()) * window->devicePixelRatioF();
    window->view_host()->prepare_picture(pixels.toSize());
}

void boot::_open_window()
{
    if (GameMainWindow* window = GameApp::main_window()) {
        window->show();
    }
}

void boot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(18, 20, 28));
    sky.setColorAt(1.0, QColor(34, 30, 40));
    painter.fillRect(rect(), sky);
}
