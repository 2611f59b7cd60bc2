/*
 * Turns bracket markup into HTML, lays it out in one text document and keeps a stroked dark copy
 * to paint beneath it. A change of markup or size rebuilds both documents through the same layout
 * step, then asks for new geometry and a repaint. Painting only draws what was built.
 */
#include "ui/text/hud_rich_line.h"

#include "ui/text/bracket_markup.h"
#include "ui/text/hud_font.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

hud_rich_line::hud_rich_line(int pixel_size, const QColor& color, QWidget* parent) : QWidget(parent), _color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the width ignored, a long line cannot widen the layout that holds it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    setFont(font);
    _document.setDefaultFont(font);
    _document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    _document.setDefaultTextOption(option);
    // The style sheet applies only to HTML set afterwards, so it has to be in place before the
    // first layout.
    _document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(color.name()));
}

void hud_rich_line::set_markup(const QString& markup)
{
    if (markup == _markup) return;
    _markup = markup;
    _lay_out();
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
    _lay_out();
    updateGeometry();
    update();
}

QSize hud_rich_line::sizeHint() const
{
    // The stroke is centred on the glyph's edge, so half of it falls outside: OUTLINE 4 needs 2 px
    // on each side. A document 19 high gives 23 and is raised to 24.
    return QSize(int(_document.idealWidth()) + OUTLINE, std::max(MIN_HEIGHT, int(_document.size().height()) + OUTLINE));
}

QSize hud_rich_line::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

namespace {

QColor outline_shade()
{
    return QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.85f);
}

}  // namespace

void hud_rich_line::_lay_out()
{
    _document.setHtml(QStringLiteral("<body>%1</body>").arg(bracket_markup::to_html(_markup)));
    // The outline pass draws the same text in the outline colour with a stroke around each
    // glyph; the text itself is drawn over it unchanged.
    _outline.reset(_document.clone());
    // Merging changes just the foreground and the stroke; bold runs, sizes and so the glyph
    // positions stay those of the text above.
    QTextCursor all(_outline.get());
    all.select(QTextCursor::Document);
    QTextCharFormat dark;
    dark.setForeground(outline_shade());
    dark.setTextOutline(QPen(outline_shade(), OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    all.mergeCharFormat(dark);
}

void hud_rich_line::paintEvent(QPaintEvent*)
{
    if (_markup.isEmpty() || !_outline) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    // Centres the line: a height of 30 over a document 20 high starts at 5. A document taller than
    // the widget gives a negative top and is cut equally above and below.
    const double top = (height() - _document.size().height()) / 2.0;
    painter.translate(OUTLINE / 2.0, top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, outline_shade());
    _outline->documentLayout()->draw(&painter, context);
    context.palette.setColor(QPalette::Text, _color);
    _document.documentLayout()->draw(&painter, context);
}
