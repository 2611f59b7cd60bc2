/*
 * Builds the window around a stacked widget that holds the current screen, and swaps screens in
 * it. Overlays become children of the window itself, beside the screen host, so they outlive a
 * screen change. A swap installs the new screen before retiring the old one, then logs and
 * announces it.
 */
#include "ui/game_main_window.h"

#include "core/log_categories.h"
#include "ui/game_overlay_stack.h"
#include "ui/screen_registry.h"

#include <QVBoxLayout>

GameMainWindow::GameMainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("game_main_window");
    setWindowTitle(QStringLiteral("Veltara"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _screen_host = new QStackedWidget(this);
    _screen_host->setObjectName("screen_host");
    layout->addWidget(_screen_host);
    // Portrait phone proportions on the desktop, at half the design size.
    resize(DESIGN_WIDTH / 2, DESIGN_HEIGHT / 2);
}

GameOverlayStack& GameMainWindow::overlays()
{
    return GameOverlayStack::of(this);
}

void GameMainWindow::change_screen(QWidget* screen)
{
    QWidget* previous = current_screen();
    if (!screen || screen == previous) {
        return;
    }
    _screen_host->addWidget(screen);
    _screen_host->setCurrentWidget(screen);
    if (previous) {
        // Removing a page does not delete it or change its parent, so the old screen still has to
        // be hidden and scheduled for deletion.
        _screen_host->removeWidget(previous);
        previous->hide();
        previous->deleteLater();
    }
    qCInfo(vt_ui).noquote() << "current screen:" << ScreenRegistry::path_of(screen);
    Q_EMIT screen_changed(screen);
}
