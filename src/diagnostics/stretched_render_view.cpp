/*
 * Paints in two steps: the world is rendered into the fixed picture, then that picture is scaled
 * onto the widget, and one timer covers both. The frame clock's frame_ended signal asks for each
 * repaint.
 */
#include "diagnostics/stretched_render_view.h"

#include "core/frame_clock.h"
#include "world/game_world_presenter.h"

#include <QElapsedTimer>
#include <QPainter>

stretched_render_view::stretched_render_view(QSize render_size, QWidget* parent)
    : QWidget(parent), _world(std::make_unique<GameWorldPresenter>()), _picture(render_size, QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The world view is never shown itself: it is drawn into the picture.
    _world->resize(render_size);
    _picture.fill(Qt::black);
    connect(&FrameClock::instance(), &FrameClock::frame_ended, this, qOverload<>(&QWidget::update));
}

stretched_render_view::~stretched_render_view() = default;

void stretched_render_view::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QElapsedTimer spent;
    spent.start();
    {
        // The scope ends this painter before the picture is read below.
        QPainter into(&_picture);
        _world->render(&into);
    }
    QPainter painter(this);
    painter.drawImage(rect(), _picture);
    _last_paint_ms = double(spent.nsecsElapsed()) / 1.0e6;
}
