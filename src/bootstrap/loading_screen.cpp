/*
 * Builds its widgets once and then switches the same set between a loading view and a question
 * view by showing and hiding parts. show_loading fills _frames and sets _animating; from then on
 * the frame clock's signal drives _advance, which steps _frame_index and has _show_frame scale
 * that picture into the label. question stops the animation, and the buttons report through
 * accepted and declined. While shown, the widget also filters the application's events, which is
 * how it catches Escape and Back wherever the focus is. Showing and hiding the overlay itself is
 * left to its owner.
 */
#include "bootstrap/loading_screen.h"

#include "core/frame_clock.h"
#include "core/resource_fs.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Steps of the bar, ten to a percent, so it moves more finely than the whole-number text beside
// it.
constexpr int BAR_RANGE = 1000;
constexpr int BAR_HEIGHT = 5;
constexpr int BUTTON_HEIGHT = 52;
constexpr int CAPTION_SIZE = 22;
constexpr int PERCENT_SIZE = 18;
constexpr int BUTTON_TEXT_SIZE = 20;
constexpr int SPACING = 14;

QFont pixel_font(int size)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    return font;
}

// ShortcutOverride counts too: Qt sends it ahead of the KeyPress to ask whether a widget claims
// the key, so catching the press alone would let a shortcut see it first. Key_Back is Android's
// back button. The cast is valid because both event types are QKeyEvents.
bool is_cancel(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool is_pointer(const QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A null clock falls back to the shared instance. The panel starts hidden, so the overlay is plain
// black until show_loading or question fills it.
loading_screen::loading_screen(FrameClock* clock, QWidget* parent)
    : QWidget(parent), _clock(clock ? clock : &FrameClock::instance())
{
    setObjectName("loading_screen");
    setAttribute(Qt::WA_NoMousePropagation);
    _build();
    _panel->hide();
    connect(_clock, &FrameClock::frame, this, &loading_screen::_advance);
    connect(_yes, &QPushButton::clicked, this, &loading_screen::accepted);
    connect(_no, &QPushButton::clicked, this, &loading_screen::declined);
}

loading_screen::~loading_screen()
{
    // Needed when the overlay is deleted while visible: by the time the QWidget destructor hides
    // it, the hideEvent override here can no longer be reached.
    qApp->removeEventFilter(this);
}

void loading_screen::_build()
{
    auto* outer = new QVBoxLayout(this);
    // The overlay takes the display's size, whatever the column would like.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    _panel = new QFrame(this);
    _panel->setObjectName("loading_panel");
    // Equal stretches above and below keep the panel centred vertically at any height.
    outer->addStretch(1);
    outer->addWidget(_panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(_panel);
    column->setSpacing(SPACING);
    _picture = new QLabel(_panel);
    _picture->setObjectName("loading_picture");
    _picture->setAlignment(Qt::AlignCenter);
    _caption = new QLabel(_panel);
    _caption->setObjectName("loading_caption");
    // Captions may carry text from elsewhere, such as update notes; as plain text, any markup in
    // them is shown literally.
    _caption->setTextFormat(Qt::PlainText);
    _caption->setAlignment(Qt::AlignCenter);
    _caption->setWordWrap(true);
    _caption->setFont(pixel_font(CAPTION_SIZE));
    _bar = new QProgressBar(_panel);
    _bar->setObjectName("loading_bar");
    _bar->setRange(0, BAR_RANGE);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(BAR_HEIGHT);
    _percent = new QLabel(_panel);
    _percent->setObjectName("loading_percent");
    _percent->setAlignment(Qt::AlignCenter);
    _percent->setFont(pixel_font(PERCENT_SIZE));
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(SPACING);
    _yes = _button("loading_yes");
    _no = _button("loading_no");
    buttons->addWidget(_no);
    buttons->addWidget(_yes);
    for (QWidget* part : {static_cast<QWidget*>(_picture), static_cast<QWidget*>(_caption), static_cast<QWidget*>(_bar),
                          static_cast<QWidget*>(_percent)}) {
        column->addWidget(part);
    }
    column->addLayout(buttons);

    _shadow = new QGraphicsDropShadowEffect(_panel);
    _shadow->setBlurRadius(32);
    _shadow->setOffset(0, 0);
    _shadow->setColor(QColor(255, 244, 220, 70));
    // The panel takes ownership of the effect, so _shadow is a borrowed pointer that lives as long
    // as the panel.
    _panel->setGraphicsEffect(_shadow);
    setStyleSheet(
        "#loading_caption, #loading_percent { color: #f2e8d5; }"
        "#loading_bar { background: #2b2b30; border: none; border-radius: 2px; }"
        "#loading_bar::chunk { background: #d9b46a; border-radius: 2px; }"
        "#loading_yes { background: #c9a45c; color: #1b1408; border: none; border-radius: 10px; }"
        "#loading_no { background: #3a3b42; color: #e8e2d6; border: none; border-radius: 10px; }");
    // These two come last because _set_card needs the panel's layout and the shadow, and _refit
    // needs the picture label.
    _set_card(false);
    _refit();
}

QPushButton* loading_screen::_button(const QString& name)
{
    auto* button = new QPushButton(_panel);
    button->setObjectName(name);
    // Without focus, a tap on a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(BUTTON_HEIGHT);
    button->setFont(pixel_font(BUTTON_TEXT_SIZE));
    return button;
}

// Switches the panel between a rounded card with a shadow, for questions, and a bare transparent
// column, for loading. The panel has its own style sheet, so replacing it leaves the colours set
// on the overlay untouched.
void loading_screen::_set_card(bool card)
{
    _panel->setStyleSheet(card
                              ? QString("#loading_panel { background: #1d1e24; border-radius: %1px; }").arg(CARD_RADIUS)
                              : QString("#loading_panel { background: transparent; }"));
    _shadow->setEnabled(card);
    // The margins lie inside the panel's fixed width: at 420 a card leaves 420 - 2 * 28 = 364 for
    // its content.
    const int margin = card ? CARD_MARGIN : 0;
    _panel->layout()->setContentsMargins(margin, margin, margin, margin);
}

QString loading_screen::caption() const
{
    return _caption->text();
}

// Kind "B" with index 3 gives "assets/ui/loading/B/loadingB03.png". Both values go into one arg
// call, which fills each place in a single pass, so a percent sign inside kind is not taken for a
// placeholder.
QString loading_screen::frame_path(const QString& kind, int index)
{
    return QString("assets/ui/loading/%1/loading%1%2.png")
        .arg(kind, QString::number(index).rightJustified(2, QChar('0')));
}

// Reads the files anew on each call, on the caller's thread. A picture that fails to load is left
// out and the rest keep their order, so the list may be shorter than count.
QList<QPixmap> loading_screen::load_frames(const QString& kind)
{
    const int count = kind == "D" ? DOWNLOAD_FRAME_COUNT : FRAME_COUNT;
    QList<QPixmap> frames;
    for (int index = 0; index < count; ++index) {
        const QImage image = ResourceFs::instance().read_image(frame_path(kind, index));
        if (!image.isNull()) {
            frames.append(QPixmap::fromImage(image));
        }
    }
    // Drawn frames replace the whole set and are not mixed with loaded ones; one readable file is
    // enough to prevent them.
    if (frames.isEmpty()) {
        for (int index = 0; index < count; ++index) {
            frames.append(_drawn_frame(kind, index, count));
        }
    }
    return frames;
}

// No art ships for the animations: a ring of beads with a bright head running round,
// a glyph for the kind in the middle.
QPixmap loading_screen::_drawn_frame(const QString& kind, int index, int count)
{
    QImage image(PICTURE_WIDTH, PICTURE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(PICTURE_WIDTH / 2.0, PICTURE_HEIGHT / 2.0);
    const double radius = 62.0;
    for (int bead = 0; bead < count; ++bead) {
        // How many beads this one trails the head, wrapped round the ring. Adding count keeps the
        // remainder from going negative: with 8 beads, index 0 and bead 7 give (0 - 7 + 8) % 8 =
        // 1.
        const int behind = (index - bead + count) % count;
        // The quarter turn puts bead 0 at the top; as y grows downwards, rising angles run
        // clockwise.
        const double angle = 2.0 * M_PI * bead / count - M_PI / 2.0;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        // The tail fades 255, 200, 145, 90 and then stays at 50, so the rest of the ring remains
        // visible.
        const int alpha = std::max(50, 255 - behind * 55);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(217, 180, 106, alpha));
        painter.drawEllipse(at, behind == 0 ? 9.0 : 6.5, behind == 0 ? 9.0 : 6.5);
    }
    painter.setPen(QColor(242, 232, 213));
    painter.setFont(pixel_font(40));
    painter.drawText(QRectF(centre.x() - 40, centre.y() - 40, 80, 80), Qt::AlignCenter,
                     kind == "D" ? QString("下") : QString("载"));
    return QPixmap::fromImage(image);
}

// Restarts the animation and the bar from zero, whatever was shown before. It shows the parts of
// the panel but not the overlay itself.
void loading_screen::show_loading(const QString& kind, const QString& caption)
{
    _mode = "loading";
    _set_card(false);
    _panel->show();
    _picture->show();
    _caption->show();
    _bar->show();
    _percent->show();
    _yes->hide();
    _no->hide();
    const QList<QPixmap> frames = load_frames(kind);
    if (!frames.isEmpty()) {
        _frames = frames;
        _frame_index = 0;
        _elapsed = 0.0;
        _show_frame();
    }
    set_progress(0.0, caption);
    _animating = true;
}

// Takes a fraction from 0 to 1, clamps it and stores it as a percentage. 0.456 becomes 45.6, which
// sets the bar to 456 of 1000 and the text to "46%". An empty caption keeps the current one, so
// callers can move the bar alone.
void loading_screen::set_progress(double value, const QString& caption)
{
    _progress = std::clamp(value, 0.0, 1.0) * 100.0;
    _bar->setValue(qRound(_progress * BAR_RANGE / 100.0));
    _percent->setText(QString::asprintf("%d%%", qRound(_progress)));
    if (!caption.isEmpty()) {
        _caption->setText(caption);
    }
}

// Returns at once; the answer arrives later as accepted or declined. The overlay stays up after a
// tap until its owner hides it or changes its content.
void loading_screen::question(const QString& caption, const QString& yes, const QString& no)
{
    _mode = "question";
    _animating = false;
    _set_card(true);
    _panel->show();
    _picture->hide();
    _bar->hide();
    _percent->hide();
    _caption->show();
    _caption->setText(caption);
    _yes->setText(yes);
    _yes->show();
    _no->setText(no);
    // An empty text removes the no button and with it the cancel key's meaning: eventFilter tests
    // this same hidden state before it emits declined.
    _no->setVisible(!no.isEmpty());
}

void loading_screen::_advance(double dt_seconds)
{
    // Time is not counted while a question is up, so the next animation does not begin with a
    // jump.
    if (!_animating || _mode != "loading" || _frames.isEmpty()) {
        return;
    }
    _elapsed += dt_seconds;
    const double step = 1.0 / FRAMES_PER_SECOND;
    if (_elapsed < step) {
        return;
    }
    // Catches up after a slow frame instead of slowing the animation down.
    const int advance = static_cast<int>(std::floor(_elapsed * FRAMES_PER_SECOND));
    _frame_index = (_frame_index + advance) % _frames.size();
    // The unused part of a step is carried over. At 12 frames a second, 0.2 s advances floor(2.4)
    // = 2 frames and keeps about 0.033 s.
    _elapsed -= advance * step;
    _show_frame();
}

void loading_screen::_show_frame()
{
    const QPixmap& frame = _frames.at(_frame_index);
    // Before the layout has run, the label can still be smaller than its minimum; taking the
    // larger of the two avoids scaling into a tiny area.
    const QSize area = _picture->size().expandedTo(_picture->minimumSize());
    // Pixel art: scaled without smoothing, aspect kept.
    _picture->setPixmap(frame.scaled(area, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void loading_screen::_refit()
{
    // The display's width less the side space, held between 240 and 420: a width of 500 gives 388,
    // 300 gives 240 and 1000 gives 420.
    const int column = std::min(MAX_COLUMN_WIDTH, std::max(MIN_COLUMN_WIDTH, width() - COLUMN_SIDE_SPACE));
    _panel->setFixedWidth(column);
    // Caps the picture at 30% of the height: a display 500 high allows 150, and from 640 up the
    // full 192 fits.
    const int height_limit = static_cast<int>(PICTURE_HEIGHT_SHARE * height());
    // The picture never pushes the column wider than the display allows.
    _picture->setMinimumSize(std::min(PICTURE_WIDTH, column), std::min(PICTURE_HEIGHT, height_limit));
}

// _refit must run before _show_frame, which scales to the minimum size set there.
void loading_screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _refit();
    if (!_frames.isEmpty()) {
        _show_frame();
    }
}

void loading_screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

// The buttons, being children, get their events first; what they leave, and whatever hits the bare
// cover, ends here.
bool loading_screen::event(QEvent* event)
{
    if (is_pointer(event)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void loading_screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Key events go to the focused widget, which need not be this one, so the filter sits on the
    // application. Qt keeps one entry per filter object, so a repeated show does not add a second.
    qApp->installEventFilter(this);
}

void loading_screen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
}

// The cancel action never reaches the screen below while the overlay is up; in a question
// that offers a no button it counts as that button.
bool loading_screen::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // Keys meant for another top-level window pass through, so a separate dialog keeps its own
    // Escape.
    if (!is_cancel(event) || !isVisible() || !target || target->window() != window()) {
        return false;
    }
    event->accept();
    // The ShortcutOverride of the same press is swallowed without a signal; otherwise one press
    // would decline twice.
    if (event->type() == QEvent::KeyPress && _mode == "question" && !_no->isHidden()) {
        Q_EMIT declined();
    }
    return true;
}
