#include "client/game_settings.h"
#include "core/frame_clock.h"
#include "platform/android_system_bars.h"
#include "ui/game_floating_tip.h"
#include "ui/game_main_window.h"
#include "ui/mobile_ui.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    // Applies the frame cap before the first frame and flushes itself when the application ends.
    GameSettings settings;
    GameSettings::set_instance(&settings);
    FrameClock::instance().start();
    AndroidSystemBars system_bars;
    mobile_ui touch_layer(FrameClock::instance());
    GameMainWindow window;
    GameFloatingTip::install_global(new GameFloatingTip(&window));
    window.show();
    return app.exec();
}
