#include "core/frame_clock.h"
#include "ui/game_main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    FrameClock::instance().start();
    GameMainWindow window;
    window.show();
    return app.exec();
}
