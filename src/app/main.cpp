#include "bootstrap/game_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    return GameApp::run();
}
