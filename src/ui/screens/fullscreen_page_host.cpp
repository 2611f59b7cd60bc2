/*
 * Covers a landscape view with a title bar and one replaceable page. The constructor builds the
 * fixed children once; opening a page only swaps the title text and the body's content. Child
 * positions are computed in one layout routine, rerun whenever the size or the safe insets change.
 * A click on the close button is only passed on as a signal, so the frame stays until its owner
 * acts.
 */
#include "ui/screens/fullscreen_page_host.h"

#include "ui/kit/close_button_skin.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

const QColor fullscreen_page_host::BACKGROUND(0x10, 0x14, 0x12);
const QColor fullscreen_page_host::GOLD(0xe6, 0xc6, 0x7e);

namespace {

QWidget* filled_area(QWidget* parent, const char* name, const QColor& colour)
{
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    // A plain child widget paints its palette's Window colour only with auto-fill on.
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
    return area;
}

}  // namespace

fullscreen_page_host::fullscreen_page_host(QWidget* parent) : QWidget(parent)
{
    // Created first, so it stacks beneath the siblings that follow.
    _background = filled_area(this, "Background", BACKGROUND);

    _title = new QLabel(this);
    _title->setObjectName("Title");
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = _title->font();
    font.setPixelSize(TITLE_FONT_SIZE);
    _title->setFont(font);
    QPalette palette = _title->palette();
    palette.setColor(QPalette::WindowText, GOLD);
    _title->setPalette(palette);

    _hairline = filled_area(this, "Hairline", QColor::fromRgbF(0.9f, 0.78f, 0.5f, 0.28f));
    _hairline->setAttribute(Qt::WA_TransparentForMouseEvents);

    _body = new QWidget(this);
    _body->setObjectName("Body");
    auto* body_layout = new QVBoxLayout(_body);
    body_layout->setContentsMargins(0, 0, 0, 0);

    _close = new QPushButton(QStringLiteral("×"), this);
    _close->setObjectName("CloseButton");
    _close->setFocusPolicy(Qt::NoFocus);
    close_button_skin::apply(_close);
    _close->setMinimumSize(CLOSE_SIDE, CLOSE_SIDE);
    _close->setIconSize(QSize(CLOSE_ICON_WIDTH, CLOSE_ICON_WIDTH));
    connect(_close, &QPushButton::clicked, this, &fullscreen_page_host::close_requested);
    // Needs all the children above to exist, and the close button's minimum size to be set.
    _lay_out();
}

void fullscreen_page_host::open(const QString& page_id, const QString& caption, QWidget* content)
{
    _page_id = page_id;
    _caption = caption;
    _title->setText(caption);
    // Reopening with the same widget must not delete it. A replaced page goes at the next event
    // loop turn, so it may still be running a handler now.
    if (_page != nullptr && _page != content) _page->deleteLater();
    _page = content;
    if (content != nullptr) _body->layout()->addWidget(content);
}

void fullscreen_page_host::set_safe_insets(const QMargins& insets)
{
    _safe_insets = insets;
    _lay_out();
}

void fullscreen_page_host::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _lay_out();
}

void fullscreen_page_host::_lay_out()
{
    const int left = _safe_insets.left();
    const int right = _safe_insets.right();
    const int top = _safe_insets.top() + 10;
    _background->setGeometry(rect());

    const QSize close_size = _close->minimumSize();
    // Without insets, a 1280 wide frame puts the button at 1280 - 64 - 16 = 1200 and gives the
    // title 1200 - 24 - 16 = 1160.
    const int close_x = width() - right - close_size.width() - EDGE;
    _close->setGeometry(QRect(QPoint(close_x, top), close_size));

    const int title_x = left + EDGE + 8;
    _title->setGeometry(title_x, top, std::max(0, close_x - title_x - EDGE), BAR_HEIGHT);

    // With no top inset this is 10 + 64 + 8 = 82, and the hairline sits at 78. The clamps keep
    // sizes from going negative in a tiny frame.
    const int body_top = top + BAR_HEIGHT + 8;
    _hairline->setGeometry(left + EDGE, body_top - 4, std::max(0, width() - left - right - 2 * EDGE), 1);
    _body->setGeometry(left + 8, body_top, std::max(0, width() - left - right - EDGE),
                       std::max(0, height() - body_top - _safe_insets.bottom() - 6));
}

void fullscreen_page_host::mousePressEvent(QMouseEvent* event)
{
    // Presses that children such as the background ignore propagate here and end.
    event->accept();
}

void fullscreen_page_host::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void fullscreen_page_host::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
