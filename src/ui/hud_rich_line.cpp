/*
 * Draws one unwrapped line of bracket markup over a dark outline, using a text document for the
 * layout. The markup is converted to HTML and set on the document whenever it or the font size
 * changes. Each paint recolours a clone for the outline pass, then draws the original on top.
 */
#include "ui/hud_rich_line.h"

#include "ui/bracket_markup.h"
#include "ui/hud_font.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <memory>

hud_rich_line::hud_rich_line(int pixel_size, const QColor& color, QWidget* parent) : QWidget(parent), _color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Together with the zero minimum width, this lets a layout make the line narrower than its
    // text; painting then clips the rest.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    setFont(font);
    _document.setDefaultFont(font);
    _document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    _document.setDefaultTextOption(option);
    // A default style sheet affects only HTML set after it, so it must be in place before the
    // first setHtml.
    _document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(color.name()));
}

void hud_rich_line::set_markup(const QString& markup)
{
    if (markup == _markup) return;
    _markup = markup;
    _document.setHtml(QStringLiteral("<body>%1</body>").arg(bracket_markup::to_html(markup)));
    updateGeometry();
    update();
}

void hud_rich_line::set_pixel_size(int pixel_size)
{
    if (pixel_size == font().pixelSize()) return;
    QFont resized = font();
    resized.setPixelSize(pixel_size);
    setFont(resized);
    _document.setDefaultFont(resized);
    // The markup was laid out in the old size.
    _document.setHtml(QStringLiteral("<body>%1</body>").arg(bracket_markup::to_html(_markup)));
    updateGeometry();
    update();
}

QSize hud_rich_line::sizeHint() const
{
    // The extra OUTLINE leaves half a stroke on each side; painting shifts the text right by that
    // half.
    return QSize(int(_document.idealWidth()) + OUTLINE, std::max(MIN_HEIGHT, int(_document.size().height()) + OUTLINE));
}

QSize hud_rich_line::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

// The outline pass draws the same text in the outline colour with a stroke around each
// glyph; the text itself is drawn over it unchanged.
void hud_rich_line::paintEvent(QPaintEvent*)
{
    if (_markup.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    // A document 24 high in a widget 30 high starts at 3. A taller document gives a negative top
    // and is clipped equally above and below.
    const double top = (height() - _document.size().height()) / 2.0;
    painter.translate(OUTLINE / 2.0, top);
    // The outline formatting goes onto a copy, so the colours of the real document survive for the
    // second pass.
    std::unique_ptr<QTextDocument> outline(_document.clone());
    QTextCursor all(outline.get());
    all.select(QTextCursor::Document);
    QTextCharFormat dark;
    const QColor shade = QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.85f);
    dark.setForeground(shade);
    dark.setTextOutline(QPen(shade, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Merging replaces the colour and outline but keeps sizes and weights from the markup, so the
    // glyphs of both passes line up.
    all.mergeCharFormat(dark);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, shade);
    outline->documentLayout()->draw(&painter, context);
    context.palette.setColor(QPalette::Text, _color);
    _document.documentLayout()->draw(&painter, context);
}
