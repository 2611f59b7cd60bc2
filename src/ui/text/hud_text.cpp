/*
 * Keeps a full text and shows as much of it as fits the width: it cuts to a bounded number of code
 * points, shrinks the font towards the smallest allowed size, then elides what still overflows.
 * New text, a new smallest size and a resize all run this same fitting. A text that does not elide
 * is shown whole.
 */
#include "ui/text/hud_text.h"

#include "core/code_points.h"
#include "ui/text/hud_font.h"

#include <QFontMetrics>

QColor hud_text::outline_color()
{
    return QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.9f);
}

hud_text::hud_text(int pixel_size, const QColor& color, bool elide, QWidget* parent)
    : GameOutlinedLabel(parent), _elide(elide), _pixel_size(pixel_size), _smallest_pixel_size(pixel_size)
{
    // The size comes first, because hud_font::apply() keeps whatever size the control has at that
    // moment.
    set_pixel_size(pixel_size);
    hud_font::apply(this);
    set_colors(color, outline_color(), OUTLINE);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (elide) setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

qsizetype hud_text::shown_code_points(int room, int pixel_size)
{
    const qsizetype scaled_room = qsizetype(std::max(0, room)) * LETTERS_PER_EM;
    const qsizetype size = std::max(1, pixel_size);
    // Rounds up and adds one: room 100 at 20 px gives (500 + 19) / 20 + 1 = 26. At 4 px a letter
    // 25 would just fill the room, so the extra one makes a cut text overflow and get its
    // ellipsis.
    return (scaled_room + size - 1) / size + 1;
}

void hud_text::set_full_text(const QString& text)
{
    if (text == _full && !text.isEmpty()) return;
    _full = text;
    _show_fitting();
}

void hud_text::set_smallest_pixel_size(int pixel_size)
{
    // Held to the normal size at most, so fitting can shrink the text but not enlarge it.
    _smallest_pixel_size = std::min(pixel_size, _pixel_size);
    _show_fitting();
}

QSize hud_text::minimumSizeHint() const
{
    const QSize hint = GameOutlinedLabel::minimumSizeHint();
    return _elide ? QSize(0, hint.height()) : hint;
}

void hud_text::resizeEvent(QResizeEvent* event)
{
    GameOutlinedLabel::resizeEvent(event);
    if (_elide) _show_fitting();
}

void hud_text::_show_fitting()
{
    if (!_elide) {
        setText(_full);
        return;
    }
    const int room = std::max(0, contentsRect().width() - outline_size());
    const QString shown = code_points::cut(_full, shown_code_points(room, _smallest_pixel_size));
    QFont fitting = font();
    fitting.setPixelSize(_pixel_size);
    while (fitting.pixelSize() > _smallest_pixel_size && QFontMetrics(fitting).horizontalAdvance(shown) > room) {
        fitting.setPixelSize(fitting.pixelSize() - 1);
    }
    if (fitting != font()) {
        setFont(fitting);
    }
    setText(QFontMetrics(fitting).elidedText(shown, Qt::ElideRight, room));
}
