/*
 * Draws one toast and carries it through reveal delay, fade-in, reading time and fade-out. The
 * owner calls set_message() and place(), then start_animation(), and from then on drives it with
 * advance(). The vertical place is the sum of _position, which pushes change, and _label_offset,
 * the steady rise computed from age; keeping them apart lets both motions run at once. When its
 * life ends the toast hides itself and emits finished, leaving deletion to the receiver.
 */
#include "ui/dialogs/game_floating_tip_item.h"

#include "ui/text/hud_font.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

GameFloatingTipItem::GameFloatingTipItem(const QColor& text_color, int text_size, QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _fade(new QGraphicsOpacityEffect(this))
{
    setObjectName("GameFloatingTipItem");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _label->setObjectName("FloatingText");
    // Toasts carry server messages: never read them as markup.
    _label->setTextFormat(Qt::PlainText);
    _label->setWordWrap(true);
    _label->setAlignment(Qt::AlignCenter);
    QFont font = hud_font::bold();
    font.setPixelSize(text_size);
    _label->setFont(font);
    QPalette palette = _label->palette();
    palette.setColor(QPalette::WindowText, text_color);
    _label->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PADDING_X, PADDING_Y, PADDING_X, PADDING_Y);
    layout->addWidget(_label);
    _fade->setOpacity(0.0);
    setGraphicsEffect(_fade);
}

void GameFloatingTipItem::set_message(const QString& message, int width)
{
    _label->setText(message);
    const int inner_limit = qMax(0, width - 2 * PADDING_X);
    const int natural = _label->sizeHint().width();
    // The pill shrinks to the label's own width hint, and the given width less the padding is the
    // upper limit.
    const int inner = qMin(inner_limit, natural);
    const int height = _label->heightForWidth(inner) + 2 * PADDING_Y;
    resize(inner + 2 * PADDING_X, qMax(height, 2 * PADDING_Y));
    _sync_geometry();
}

void GameFloatingTipItem::place(QPointF origin)
{
    _position = origin;
    _stack_target = origin.y();
    _pushing = false;
    _sync_geometry();
}

void GameFloatingTipItem::start_animation(double enter_time, double reading_time, double exit_time, double speed,
                                          double reveal_delay)
{
    _reveal_delay = qMax(0.0, reveal_delay);
    _enter_time = qMax(0.0, enter_time);
    _exit_time = qMax(0.0, exit_time);
    _speed = speed;
    // The phases follow one another: 0.14 + 0.16 + 1.4 + 0.28 gives a life of 1.98 s.
    _life = _reveal_delay + _enter_time + qMax(0.0, reading_time) + _exit_time;
    _age = 0.0;
    _label_offset = 0.0;
    _animating = true;
    _fade->setOpacity(_enter_time <= 0.0 ? 1.0 : 0.0);
    show();
    _sync_geometry();
}

void GameFloatingTipItem::push_above(double bottom_limit, double duration)
{
    const double top_limit = bottom_limit - height();
    // Pushes only go upwards; a toast that is already high enough keeps its place or its running
    // push.
    if (get_layout_top() <= top_limit) {
        return;
    }
    _pushing = true;
    // Starting from the current place lets a new push take over from an unfinished one without a
    // jump.
    _push_from = _position.y();
    _push_elapsed = 0.0;
    _push_duration = qMax(0.0, duration);
    // The limit is a place on screen while the target is a value for _position, so the rise so far
    // is taken out: a limit of 250 with an offset of -10 gives 260, which shows at 250.
    _stack_target = top_limit - _label_offset;
    if (_push_duration <= 0.0) {
        _advance_push(0.0);
    }
}

double GameFloatingTipItem::get_layout_top() const
{
    // A push under way counts as done, so a stack arranged mid-push does not overlap.
    return qMin(_position.y(), _stack_target) + _label_offset;
}

void GameFloatingTipItem::reflow(int width, double centre_x, double vertical_shift)
{
    _pushing = false;
    // Must come before the centring below, which uses the new width. A push is dropped where it
    // stands, so the caller has to arrange the stack afterwards.
    set_message(_label->text(), width);
    _position = QPointF(centre_x - this->width() / 2.0, _position.y() + vertical_shift);
    _stack_target = _position.y();
    _sync_geometry();
}

void GameFloatingTipItem::dismiss()
{
    _animating = false;
    _pushing = false;
    hide();
}

void GameFloatingTipItem::advance(double dt_seconds)
{
    if (!_animating) {
        return;
    }
    _advance_push(dt_seconds);
    _advance_life(dt_seconds);
}

void GameFloatingTipItem::_advance_push(double dt_seconds)
{
    if (!_pushing) {
        return;
    }
    _push_elapsed += dt_seconds;
    const double progress = _push_duration <= 0.0 ? 1.0 : qMin(1.0, _push_elapsed / _push_duration);
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress);
    _position.setY(_push_from + (_stack_target - _push_from) * eased);
    if (progress >= 1.0) {
        _pushing = false;
    }
    _sync_geometry();
}

void GameFloatingTipItem::_advance_life(double dt_seconds)
{
    // The cap makes a long frame land exactly on the end, so the fade completes and the end test
    // below holds.
    _age = qMin(_life, _age + dt_seconds);
    _label_offset = -_speed * _age;
    double shown = 1.0;
    if (_enter_time > 0.0) {
        // Negative during the reveal delay, which the bound turns into opacity 0. With a delay of
        // 0.14 and a fade of 0.16, age 0.22 is halfway, and the curve gives 0.75.
        const double entering = (_age - _reveal_delay) / _enter_time;
        shown = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(qBound(0.0, entering, 1.0));
    }
    const double fade_start = _life - _exit_time;
    if (_exit_time > 0.0 && _age > fade_start) {
        const double leaving = qBound(0.0, (_age - fade_start) / _exit_time, 1.0);
        // Multiplying lets the fade-out start from whatever the fade-in has reached. Halfway
        // through, the curve gives 0.25, so 0.75 remains.
        shown *= 1.0 - QEasingCurve(QEasingCurve::InQuad).valueForProgress(leaving);
    }
    _fade->setOpacity(shown);
    _sync_geometry();
    if (_age >= _life) {
        // Stopping before the signal means later frames cannot emit finished again.
        dismiss();
        Q_EMIT finished();
    }
}

void GameFloatingTipItem::_sync_geometry()
{
    // Only the widget's place is rounded. The stored values stay fractional, so a rise of under
    // one pixel per frame still adds up.
    move(qRound(_position.x()), qRound(_position.y() + _label_offset));
}

QString GameFloatingTipItem::message() const
{
    return _label->text();
}

double GameFloatingTipItem::opacity() const
{
    return _fade->opacity();
}

void GameFloatingTipItem::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // A dark pill behind the text keeps it legible over any screen.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 236, 196, 70), 1.5));
    painter.setBrush(QColor(16, 13, 11, 190));
    // The inset leaves room for the outline, which reaches 0.75 beyond the rectangle on each side.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Pills lower than 48 get fully round ends; taller ones keep a radius of 24.
    const double radius = qMin(24.0, pill.height() / 2.0);
    painter.drawRoundedRect(pill, radius, radius);
}
