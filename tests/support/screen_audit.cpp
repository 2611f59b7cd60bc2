/*
 * Audits what a window shows for id-like texts, cut texts, controls beyond the window and
 * overlaps. One pass first reduces the shown widgets to the controls and texts worth judging, and
 * three further passes read that same list and append to one list of findings. Rectangles are
 * compared in window coordinates, so widgets with different parents can be set against one
 * another. Text verdicts are remembered across audits of the same object, which saves repeating
 * the pattern matching for texts that recur from screen to screen.
 */
#include "support/screen_audit.h"

#include "core/code_points.h"
#include "support/crawl_tree.h"
#include "support/render_check.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/text/elided_label.h"
#include "ui/touch/window_mapping.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <utility>

// Short words of the game's own vocabulary and the keys the hints name; a figure may follow
// ("Lv.12", "VIP3", "x100").
const QStringList ScreenAudit::LATIN_ALLOWED{"Lv", "GM",  "VIP", "FPS", "PvP", "PK",  "HP",  "MP",
                                             "ID", "CD",  "Boss", "BOSS", "Tab", "Esc", "WASD", "Space"};
const QString ScreenAudit::UNITS = QStringLiteral("品阶级层次秒件个颗枚张瓶株份倍");

namespace {

// A scroll bar is a QAbstractSlider as well and has to be ruled out by name, or the bars would be
// judged as sliders.
bool is_control(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

// A label without a caption, such as one that only shows a picture, is no text and is left out of
// the audit.
bool is_text(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) && !crawl_tree::caption(widget).isEmpty();
}

// The parts of a compound control (a spin box's field, a scroll area's bars) are the control's.
bool is_part(const QWidget* widget)
{
    for (const QWidget* above = crawl_tree::holder(widget); above != nullptr; above = crawl_tree::holder(above)) {
        if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above)) {
            return true;
        }
    }
    return qobject_cast<const QScrollBar*>(widget) != nullptr;
}

// Toasts rise, stack and fade over everything while they show: not a layout to judge.
bool is_toast(const QWidget* widget)
{
    for (const QWidget* above = widget; above != nullptr; above = crawl_tree::holder(above)) {
        if (qobject_cast<const GameFloatingTip*>(above)) {
            return true;
        }
    }
    return false;
}

bool inside_scrolling(const QWidget* widget)
{
    for (const QWidget* above = crawl_tree::holder(widget); above != nullptr; above = crawl_tree::holder(above)) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(above->parentWidget());
        // A graphics view is a scroll area by class, but what stands in its viewport is still held
        // to the window's bounds.
        if (area && area->viewport() == above && !qobject_cast<const QGraphicsView*>(area)) {
            return true;
        }
    }
    return false;
}

// Counts strict ancestors only, so a widget does not hold itself.
bool holds(const QWidget* outer, const QWidget* inner)
{
    for (const QWidget* above = crawl_tree::holder(inner); above != nullptr; above = crawl_tree::holder(above)) {
        if (above == outer) {
            return true;
        }
    }
    return false;
}

// Where a label's text is drawn in the label, on the window.
QRectF text_on_window(const QLabel* label)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // Cutting the box to the label keeps text that runs past its label from also being reported as
    // lying over a neighbour.
    QRect drawn = label->fontMetrics().boundingRect(room, flags, crawl_tree::caption(label)) & label->rect();
    // A line's box holds room above and below the glyphs: lines set close are not text over text.
    const int air = label->fontMetrics().height() / 6;
    // A font height of 18 takes 3 pixels off the top and 3 off the bottom.
    drawn.adjust(0, air, 0, -air);
    return window_mapping::to_window(label).mapRect(QRectF(drawn));
}

// Where a field draws its text: the line across its middle (a caption set on its frame, as an
// outlined field has, stands apart from it).
QRectF line_on_window(const QLineEdit* field)
{
    const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
    const int height = field->fontMetrics().height();
    // With a font height of 20 and the middle at y = 25, the line covers y 15 to 35, however tall
    // the field is.
    const QRect line(room.left(), room.center().y() - height / 2, room.width(), height);
    return window_mapping::to_window(field).mapRect(QRectF(line));
}

bool button_text_cut(const QAbstractButton* button)
{
    if (button->text().isEmpty()) {
        return false;
    }
    int widest = 0;
    for (const QString& line : button->text().split(QLatin1Char('\n'))) {
        widest = qMax(widest, button->fontMetrics().horizontalAdvance(line));
    }
    // The icon takes its width and a gap of 4 pixels from the caption's room: a caption of 50
    // beside an icon of 16 needs 70. The nominal icon size is used, and only when an icon is set.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return widest + icon > button->contentsRect().width();
}

// A wrapping label given less height than its lines need: the last lines are cut off.
bool text_too_tall(const QLabel* label)
{
    // Two pixels of shortfall are tolerated: lines needing 42 pass in a label 40 high, and 43 do
    // not.
    return label->wordWrap() && label->textFormat() != Qt::RichText && !label->text().isEmpty() &&
           label->heightForWidth(label->width()) > label->height() + 2;
}

// The text shown differs from the full text only when something was cut. A full text of 8 code
// points is then a fault, while one of 9 is accepted.
bool elided_short_text(const QLabel* label)
{
    const auto* elided = qobject_cast<const elided_label*>(label);
    return elided && elided->text() != elided->full_text() &&
           code_points::count(elided->full_text()) <= ScreenAudit::SHORT_TEXT;
}

}  // namespace

ScreenAudit::ScreenAudit(QStringList allowed_names) : _allowed(std::move(allowed_names)) {}

QString ScreenAudit::describe(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    const QString caption = crawl_tree::caption(widget);
    return caption.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, caption.left(32));
}

// Reports the first fault it meets, in the order id, doubled unit, dangling separator, so a text
// yields at most one.
QString ScreenAudit::id_fault(const QString& text)
{
    // The verdict depends on the text and the allowed names, and those are set at construction, so
    // the text alone is enough as a key. Sound texts are stored too, as an empty fault.
    const auto judged = _judged.constFind(text);
    if (judged != _judged.constEnd()) {
        return *judged;
    }
    // A token ends at a dot, so "Lv.12" yields "Lv", whereas "VIP3" is one token and needs its
    // figures removed below.
    static const QRegularExpression LATIN(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    static const QRegularExpression CHINESE(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    static const QRegularExpression TRAILING_FIGURES(QStringLiteral("[0-9]+$"));
    // The back reference asks for the same unit twice: "品品" matches and "品阶" does not. UNITS is
    // pasted into a character class, so a character with a special meaning there, such as "]",
    // would change the pattern.
    static const QRegularExpression DOUBLED(QStringLiteral("([%1])\\1").arg(UNITS));
    // A list's bullet "· " may open a line; nothing closes one on a separator.
    static const QRegularExpression DANGLING(QStringLiteral("(^[/、]|[/·、]$)"));
    const bool chinese = text.contains(CHINESE);
    QString fault;
    for (auto it = LATIN.globalMatch(text); it.hasNext() && fault.isEmpty();) {
        const QString token = it.next().captured();
        const QString word = QString(token).remove(TRAILING_FIGURES);
        // Vocabulary is compared without its trailing figures, but the test's own names with them,
        // since an account name may end in digits. Single letters pass, which lets "x100" through
        // as "x".
        if (word.size() < 2 || LATIN_ALLOWED.contains(word) || _allowed.contains(token)) {
            continue;
        }
        // Without Chinese around it, "Play" passes, "play" is a fault and "ok" passes because it
        // has only two letters. Inside a Chinese text case and length no longer matter, and a word
        // that got this far is a fault.
        const bool lower_word = word.size() >= 3 && word == word.toLower();
        if (token.contains(QLatin1Char('_')) || lower_word || chinese) {
            fault = QStringLiteral("the id \"%1\" in \"%2\"").arg(token, text);
        }
    }
    if (fault.isEmpty()) {
        if (const QRegularExpressionMatch doubled = DOUBLED.match(text); doubled.hasMatch()) {
            fault = QStringLiteral("the doubled unit \"%1\" in \"%2\"").arg(doubled.captured(), text);
        } else if (DANGLING.match(text.trimmed()).hasMatch()) {
            // The text was trimmed for the match, so a space after the last separator does not
            // hide it; the message quotes it untrimmed.
            fault = QStringLiteral("a dangling separator in \"%1\"").arg(text);
        }
    }
    _judged.insert(text, fault);
    return fault;
}

// The order of the three passes is the order of the findings: texts, then positions, then
// overlaps.
QList<CrawlFinding> ScreenAudit::audit(QWidget* window, const QString& place)
{
    QList<QWidget*> shown;
    for (QWidget* widget : crawl_tree::shown(window)) {
        // Parts are dropped so that a spin box is not set against its own field. Widgets with no
        // visible area are dropped here too, so the later passes need not ask whether anything of
        // them shows.
        if ((is_control(widget) || is_text(widget)) && !is_part(widget) && !is_toast(widget) &&
            !crawl_tree::visible_on_window(widget).isEmpty()) {
            shown << widget;
        }
    }
    QList<CrawlFinding> found;
    _texts(shown, place, found);
    _outside(window, shown, place, found);
    _overlaps(shown, place, found);
    return found;
}

// A widget can yield two findings here, one for what its text says and one for how it fits.
void ScreenAudit::_texts(const QList<QWidget*>& shown, const QString& place, QList<CrawlFinding>& found)
{
    for (const QWidget* widget : shown) {
        // Only labels and buttons are searched for ids; the contents of input fields are not
        // judged.
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)) {
            const QString fault = id_fault(crawl_tree::caption(widget));
            if (!fault.isEmpty()) {
                found << CrawlFinding{CrawlFinding::ID_TEXT, place, describe(widget), fault};
            }
        }
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        // The tests for cut text are joined, so a label that fails several of them is still one
        // finding.
        if ((label && (render_check::text_too_wide(label) || elided_short_text(label) || text_too_tall(label))) ||
            (button && button_text_cut(button))) {
            found << CrawlFinding{CrawlFinding::CUT_TEXT, place, describe(widget),
                                  QStringLiteral("%1 wide").arg(widget->width())};
        }
    }
}

void ScreenAudit::_outside(QWidget* window, const QList<QWidget*>& shown, const QString& place,
                           QList<CrawlFinding>& found)
{
    // One pixel of slack on each side absorbs rounding: a window of 300 by 200 accepts anything
    // from -1,-1 to 301,201.
    const QRectF area = QRectF(window->rect()).adjusted(-1, -1, 1, 1);
    for (const QWidget* widget : shown) {
        const QRectF drawn = crawl_tree::on_window(widget);
        if (!inside_scrolling(widget) && !area.contains(drawn)) {
            found << CrawlFinding{CrawlFinding::OUTSIDE, place, describe(widget),
                                  QStringLiteral("drawn at %1,%2 %3x%4")
                                      .arg(drawn.x())
                                      .arg(drawn.y())
                                      .arg(drawn.width())
                                      .arg(drawn.height())};
        }
    }
}

// Works in two steps: it first reduces each widget to the rectangle that matters for it, then
// compares each pair once. The work grows with the square of the number of widgets, so the
// rectangle and layer are computed once per widget beforehand.
void ScreenAudit::_overlaps(const QList<QWidget*>& shown, const QString& place, QList<CrawlFinding>& found)
{
    struct Drawn {
        const QWidget* widget;
        const QWidget* layer;
        QRectF rect;
    };
    // A text laid wholly on a control that shows no text of its own (a slot's name strip, a
    // badge on an icon) is that control's caption, not text over text.
    const auto caption_on_picture = [](const Drawn& text, const Drawn& control) {
        return qobject_cast<const QLabel*>(text.widget) && !qobject_cast<const QLabel*>(control.widget) &&
               crawl_tree::caption(control.widget).isEmpty() && control.rect.contains(text.rect);
    };
    // Square buttons stand for the round ones of the HUD's wheel: they overlap where their
    // circles do, not where their corners do.
    const auto round_apart = [](const Drawn& a, const Drawn& b) {
        // Sides that differ by less than 2 pixels still count as square, as mapping to the window
        // can leave fractions.
        const auto round = [](const Drawn& d) {
            return qobject_cast<const QAbstractButton*>(d.widget) && qAbs(d.rect.width() - d.rect.height()) < 2;
        };
        if (!round(a) || !round(b)) {
            return false;
        }
        const QPointF apart = a.rect.center() - b.rect.center();
        // Circles are apart when their centres are at least the sum of the radii away, less the
        // slack. Two buttons 60 wide reach 57; with centres 40 across and 42 down, 1600 + 1764 =
        // 3364 exceeds 57 * 57 = 3249, so they pass although their corners share 20 by 18 pixels.
        // Comparing squares avoids the root.
        const double reach = (a.rect.width() + b.rect.width()) / 2 - OVERLAP_SLACK;
        return apart.x() * apart.x() + apart.y() * apart.y() >= reach * reach;
    };
    QList<Drawn> drawn;
    for (const QWidget* widget : shown) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* field = qobject_cast<const QLineEdit*>(widget);
        const QRectF own = label ? text_on_window(label) : field ? line_on_window(field) : crawl_tree::on_window(widget);
        // Only the part that can be seen counts, so a row scrolled out of its area does not
        // collide with what is drawn beside the area.
        const QRectF rect = own & crawl_tree::visible_on_window(widget);
        if (!rect.isEmpty()) {
            drawn << Drawn{widget, crawl_tree::layer_of(widget), rect};
        }
    }
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        for (qsizetype j = i + 1; j < drawn.size(); ++j) {
            const Drawn& a = drawn[i];
            const Drawn& b = drawn[j];
            const QRectF both = a.rect & b.rect;
            // Disjoint rectangles intersect in an empty one and fall out at the slack test, as
            // does a shared strip of 40 by 2. A control and what it holds overlap by nature. The
            // caption test depends on which side is the text, so it is tried both ways round.
            if (a.layer != b.layer || both.width() < OVERLAP_SLACK || both.height() < OVERLAP_SLACK ||
                holds(a.widget, b.widget) || holds(b.widget, a.widget) || caption_on_picture(a, b) ||
                caption_on_picture(b, a) || round_apart(a, b)) {
                continue;
            }
            // Sorting the two names gives a pair the same description whichever widget came first
            // in the list.
            QStringList pair{describe(a.widget), describe(b.widget)};
            pair.sort();
            found << CrawlFinding{CrawlFinding::OVERLAP, place, pair.join(QStringLiteral(" / ")),
                                  QStringLiteral("%1x%2 in common").arg(both.width()).arg(both.height())};
        }
    }
}
