#include "ui/text/bracket_markup.h"

#include <QRegularExpression>
#include <vector>

namespace {

enum class Span { Color, Link, Underline };

const QRegularExpression& color_pattern()
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return pattern;
}

// The opening HTML of a tag body (between the brackets), or an empty text when the body is
// not a tag this markup knows.
QString open_tag(const QString& body, Span& span)
{
    if (body == "u") {
        span = Span::Underline;
        return "<u>";
    }
    if (body.startsWith("color=") && color_pattern().match(body.mid(6)).hasMatch()) {
        span = Span::Color;
        return "<span style=\"color:" + body.mid(6).toLower() + "\">";
    }
    if (body.startsWith("url=") && bracket_markup::valid_link(body.mid(4))) {
        span = Span::Link;
        // Only the markup's own [u] underlines; a link alone is shown by its colour.
        return "<a style=\"text-decoration:none\" href=\"" + body.mid(4).toHtmlEscaped() + "\">";
    }
    return {};
}

QString close_html(Span span)
{
    switch (span) {
        case Span::Color:
            return "</span>";
        case Span::Link:
            return "</a>";
        case Span::Underline:
            return "</u>";
    }
    return {};
}

bool closes(const QString& body, Span span)
{
    return (body == "/color" && span == Span::Color) || (body == "/url" && span == Span::Link) ||
           (body == "/u" && span == Span::Underline);
}

}  // namespace

bool bracket_markup::valid_link(const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^(player|entry):[A-Za-z0-9%._~-]+$"));
    return pattern.match(value).hasMatch();
}

QString bracket_markup::to_html(const QString& markup)
{
    QString html;
    QString run;
    std::vector<Span> open;
    const auto flush = [&] {
        html += run.toHtmlEscaped();
        run.clear();
    };
    qsizetype at = 0;
    // The next "]" is looked for only once it lies behind the reading point, so a text of many
    // "[" without a "]" is read in one pass instead of one search to its end per bracket.
    qsizetype next_close = markup.indexOf(']');
    while (at < markup.size()) {
        if (next_close >= 0 && next_close < at) {
            next_close = markup.indexOf(']', at);
        }
        const qsizetype end = markup.at(at) == '[' ? next_close : -1;
        if (end < 0) {
            run += markup.at(at++);
            continue;
        }
        const QString body = markup.mid(at + 1, end - at - 1);
        Span span{};
        if (body == "lb") {
            run += '[';
        } else if (const QString tag = open_tag(body, span); !tag.isEmpty()) {
            flush();
            html += tag;
            open.push_back(span);
        } else if (!open.empty() && closes(body, open.back())) {
            flush();
            html += close_html(open.back());
            open.pop_back();
        } else {
            run += markup.mid(at, end - at + 1);
        }
        at = end + 1;
    }
    flush();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        html += close_html(*it);
    }
    return html;
}
