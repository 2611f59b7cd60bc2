#include "ui/screens/game_main_window.h"

#include "core/log_categories.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/main_window_screen.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

GameMainWindow::GameMainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("game_main_window");
    setWindowTitle(QStringLiteral("Veltara"));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(12, 12, 16));
    setPalette(dark);
    setAutoFillBackground(true);
    // The view is not in the window's layout, so no screen's minimum size reaches the window.
    _view_host = new scaled_widget_host(this);
    _view_host->setObjectName("view_host");
    _view = new QWidget;
    _view->setObjectName("view");
    auto* layout = new QVBoxLayout(_view);
    layout->setContentsMargins(0, 0, 0, 0);
    _screen_host = new QStackedWidget(_view);
    _screen_host->setObjectName("screen_host");
    layout->addWidget(_screen_host);
    _view_host->set_content(_view);
    _view->installEventFilter(this);
    // Opens at the largest portrait size that fits the screen with a usual title bar (what is
    // drawn ahead for the first screen takes this size); from then on the size is the player's.
    // Until it is shown the size counts as not given (a caller may still give one).
    const QScreen* display = QGuiApplication::primaryScreen();
    resize(display ? opening_geometry(display->availableGeometry(), USUAL_FRAME).size()
                   : opening_size(QSize(DESIGN_WIDTH, DESIGN_HEIGHT)));
    setAttribute(Qt::WA_Resized, false);
}

// A window shown without a size given is placed on its screen, for a usual title bar; the
// window system frames it as it shows it, and the first time it appears it is placed once more
// with its real frame where that frame does not fit, unless its size changed meanwhile.
void GameMainWindow::setVisible(bool visible)
{
    if (visible && !isVisible() && !testAttribute(Qt::WA_Resized) && isWindow()) {
        _place(USUAL_FRAME);
        _placed = size();
    }
    QWidget::setVisible(visible);
    if (visible && !_placed.isEmpty() && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
}

void GameMainWindow::_place(const QMargins& frame)
{
    if (const QScreen* display = screen()) {
        setGeometry(opening_geometry(display->availableGeometry(), frame));
    }
}

QWidget* GameMainWindow::screen_of(QWidget* control)
{
    // From the control outward; a holder's content has no parent, its holder's view takes over.
    QList<QWidget*> chain;
    for (QWidget* widget = control; widget != nullptr;) {
        chain.append(widget);
        if (QWidget* parent = widget->parentWidget()) {
            widget = parent;
            continue;
        }
        const QGraphicsProxyWidget* proxy = widget->graphicsProxyWidget();
        const bool shown = proxy != nullptr && proxy->scene() != nullptr && !proxy->scene()->views().isEmpty();
        widget = shown ? proxy->scene()->views().constFirst() : nullptr;
    }
    auto* game = qobject_cast<GameMainWindow*>(chain.last());
    const QWidget* holder = game != nullptr ? game->screen_host() : chain.last();
    for (QWidget* widget : std::as_const(chain)) {
        if (widget->parentWidget() == holder) {
            return widget;
        }
    }
    return chain.last();
}

// The screens go while the window is still whole: one that leaves in landscape mode puts the
// window's mode back, and a world view it keeps beneath the holder goes with it.
GameMainWindow::~GameMainWindow()
{
    _close_screens();
}

void GameMainWindow::_close_screens()
{
    while (QWidget* screen = _screen_host->widget(0)) {
        _screen_host->removeWidget(screen);
        delete screen;
    }
}

void GameMainWindow::close_contents()
{
    _close_screens();
    const QList<QWidget*> above = _view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* widget : above) {
        if (widget != _screen_host) {
            delete widget;
        }
    }
}

GameOverlayStack& GameMainWindow::overlays()
{
    return GameOverlayStack::of(_view);
}

void GameMainWindow::set_design_canvas(QSize canvas)
{
    _design_canvas = canvas.isEmpty() ? QSize() : canvas;
    _fit();
}

QSizeF GameMainWindow::view_size() const
{
    return _view_host->canvas();
}

qreal GameMainWindow::view_scale() const
{
    return _view_host->scale();
}

qreal GameMainWindow::scale_for(QSize window, QSize design_canvas, QSize minimum)
{
    if (window.isEmpty()) {
        return 1.0;
    }
    const QSize canvas = design_canvas.isEmpty() ? QSize(DESIGN_WIDTH, 0) : design_canvas;
    qreal scale = qreal(window.width()) / canvas.width();
    if (canvas.height() > 0) {
        scale = std::min(scale, qreal(window.height()) / canvas.height());
    }
    // A screen that needs more room than the rule gives is drawn smaller rather than cut, but
    // never below a floor: a control grown without bound (a server text) would otherwise
    // shrink the view to nothing and make its canvas, and every picture of it, gigabytes. The
    // floor is counted from the design view fitted whole, not from the width rule: a window
    // wider than the view's aspect would otherwise cut the bottom of every tall screen.
    const int design_height = canvas.height() > 0 ? canvas.height() : DESIGN_HEIGHT;
    const qreal floor = std::min(scale, qreal(window.height()) / design_height) / MAX_SHRINK;
    if (minimum.width() > 0) {
        scale = std::min(scale, qreal(window.width()) / minimum.width());
    }
    if (minimum.height() > 0) {
        scale = std::min(scale, qreal(window.height()) / minimum.height());
    }
    return std::max(scale, floor);
}

QSize GameMainWindow::opening_size(QSize available)
{
    const int width = std::max(1, std::min({DESIGN_WIDTH, available.width(), available.height() * 9 / 16}));
    return QSize(width, width * 16 / 9);
}

QRect GameMainWindow::opening_geometry(const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    QRect placed(QPoint(), opening_size(room.size()));
    placed.moveCenter(room.center());
    return placed;
}

void GameMainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _view_host->setGeometry(rect());
    _fit();
}

bool GameMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        const bool fits = screen() == nullptr || screen()->availableGeometry().contains(frameGeometry());
        if (std::exchange(_placed, QSize()) == size() && !fits && !isFullScreen() && !isMaximized()) {
            _place(windowHandle()->frameMargins());
        }
    }
    // A new screen, or one whose content grew, may need a smaller scale to fit.
    if (watched == _view && event->type() == QEvent::LayoutRequest) {
        _fit();
    }
    return QWidget::eventFilter(watched, event);
}

void GameMainWindow::_fit()
{
    _reserve_picture_room();
    const QSize minimum = _view->minimumSizeHint().expandedTo(_view->minimumSize());
    const qreal scale = scale_for(size(), _design_canvas, minimum);
    const QSizeF canvas = QSizeF(size()) / scale;
    if (qFuzzyCompare(scale, _view_host->scale()) && canvas == _view_host->canvas()) {
        return;
    }
    _view_host->set_scale_and_canvas(scale, canvas);
}

// The view's picture lives in Qt's pixmap cache, beside every other picture; one that does
// not fit would be drawn whole on every repaint. Room for it and as much again.
void GameMainWindow::_reserve_picture_room() const
{
    const qreal pixels = size().width() * size().height() * std::pow(devicePixelRatio(), 2);
    const int needed_kb = qCeil(pixels * 4 * 2 / 1024);
    if (QPixmapCache::cacheLimit() < needed_kb) {
        QPixmapCache::setCacheLimit(needed_kb);
    }
}

void GameMainWindow::change_screen(QWidget* screen)
{
    QWidget* previous = current_screen();
    if (!screen || screen == previous) {
        return;
    }
    if (auto* hosted = dynamic_cast<MainWindowScreen*>(screen)) {
        hosted->set_main_window(this);
    }
    _screen_host->addWidget(screen);
    _screen_host->setCurrentWidget(screen);
    if (previous) {
        _screen_host->removeWidget(previous);
        previous->hide();
        previous->deleteLater();
    }
    qCInfo(vt_ui).noquote() << "current screen:" << ScreenRegistry::path_of(screen);
    Q_EMIT screen_changed(screen);
}
