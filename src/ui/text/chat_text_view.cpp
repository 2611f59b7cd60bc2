/*
 * Keeps the chat lines as markup and rebuilds the whole document from them whenever the lines or
 * the spacing change. A click is checked and then passed on as a signal, while the browser's own
 * navigation stays off. A font change needs no rebuild, as it goes straight to the document.
 */
#include "ui/text/chat_text_view.h"

#include "ui/text/bracket_markup.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

chat_text_view::chat_text_view(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Kept fully encoded, since valid_link() accepts percent escapes but not the characters
        // they stand for.
        const QString value = url.toString(QUrl::FullyEncoded);
        // The document holds only links the formatter wrote; this keeps the handler's input
        // to those even if something else ever put an anchor in.
        if (bracket_markup::valid_link(value)) {
            Q_EMIT link_activated(value);
        }
    });
}

void chat_text_view::set_lines(const QStringList& lines)
{
    _lines = lines;
    _render();
}

void chat_text_view::append_line(const QString& line)
{
    _lines.append(line);
    _render();
}

void chat_text_view::set_font_size(int pixels)
{
    QFont shown = font();
    shown.setPixelSize(std::max(1, pixels));
    setFont(shown);
    document()->setDefaultFont(shown);
}

void chat_text_view::set_line_spacing(int pixels)
{
    _line_spacing = pixels;
    _render();
}

QVariant chat_text_view::loadResource(int, const QUrl&)
{
    return {};
}

void chat_text_view::_render()
{
    QStringList paragraphs;
    paragraphs.reserve(_lines.size());
    for (const QString& line : _lines) {
        paragraphs.append("<p>" + bracket_markup::to_html(line) + "</p>");
    }
    setHtml(paragraphs.join(QString()));
    // setHtml() replaces every block, so spacing and margins are merged in again after it.
    // Scrolling comes last, when the maximum belongs to the new content.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(_line_spacing, QTextBlockFormat::LineDistanceHeight);
    spacing.setTopMargin(0);
    spacing.setBottomMargin(0);
    cursor.mergeBlockFormat(spacing);
    if (_follow) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}
