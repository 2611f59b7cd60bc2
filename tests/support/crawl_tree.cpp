/*
 * Reads the widget tree as the player sees it, across the border between a scaled host and the
 * separate root it draws. Downward walks go through collect(), upward walks through holder(), and
 * both cross that border, so positions, layers and name paths hold for widgets inside a host as
 * well as outside. On top of these walks sit the texts that identify a control and the test for
 * which layers are open. Nothing here keeps state between calls, so a result describes only the
 * moment it was taken.
 */
#include "support/crawl_tree.h"

#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/floating_layer.h"
#include "ui/kit/pass_through_layer.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/window_mapping.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace crawl_tree {

namespace {

// Lists a widget before its descendants. A hidden widget ends its branch, so a child not hidden
// itself is still left out when something above it, up to the root given, is hidden.
void collect(QWidget* widget, QList<QWidget*>& into)
{
    if (widget == nullptr || widget->isHidden()) {
        return;
    }
    into << widget;
    // From the root the holder draws, not only its content: a layer a page puts over the whole
    // view (a menu over the page) is a child of the root beside the content.
    if (auto* host = qobject_cast<scaled_widget_host*>(widget); host && host->content()) {
        // The drawn root is a window, so it is entered by this direct call; the isWindow() test
        // below would refuse it as a child.
        collect(host->content()->window(), into);
    }
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) {
            auto* inner = static_cast<QWidget*>(child);
            // Windows of their own (a combo box's list) are not drawn in this one.
            if (!inner->isWindow()) {
                collect(inner, into);
            }
        }
    }
}

QString one_line(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// An overlay is known by its parent: the parent has a GameOverlayStack as a direct child, and that
// stack lists the widget. The search stays direct so that a stack deeper in the tree, serving
// another parent, is not taken for this one.
bool is_overlay(const QWidget* widget)
{
    const QWidget* host = widget->parentWidget();
    if (host == nullptr) {
        return false;
    }
    const auto* stack = host->findChild<GameOverlayStack*>(QString(), Qt::FindDirectChildrenOnly);
    if (stack == nullptr) {
        return false;
    }
    // The list holds non-const pointers, so the cast is needed for the comparison; the widget is
    // not changed.
    return stack->overlays().contains(const_cast<QWidget*>(widget));
}

}  // namespace

QList<QWidget*> shown(QWidget* root)
{
    QList<QWidget*> found;
    collect(root, found);
    return found;
}

// A drawn root has no parent widget, so the step from it to its host comes from window_mapping.
// Loops over holder() end at null; using parentWidget() alone would stop them at the host's
// border.
QWidget* holder(const QWidget* widget)
{
    if (QWidget* parent = widget->parentWidget()) {
        return parent;
    }
    return window_mapping::holder_of(widget);
}

QRectF on_window(const QWidget* widget)
{
    return window_mapping::to_window(widget).mapRect(QRectF(widget->rect()));
}

// Cuts the rectangle by every holder in turn: a row from y 90 to 130 in a list ending at 100 keeps
// only 90 to 100. An empty result means it is scrolled or clipped away entirely. Siblings lying
// over the widget are not considered.
QRectF visible_on_window(const QWidget* widget)
{
    QRectF visible = on_window(widget);
    for (const QWidget* above = holder(widget); above != nullptr && !visible.isEmpty(); above = holder(above)) {
        visible &= on_window(above);
    }
    return visible;
}

QString caption(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return one_line(button->text());
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QString text = label->text();
        // Follows QLabel's own choice of format, so markup is dropped where the label would render
        // it and kept where it would show as plain characters.
        const bool rich =
            label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        return one_line(rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        // An empty field goes by its placeholder, so it still has a caption; once text is typed,
        // the caption changes.
        return one_line(field->text().isEmpty() ? field->placeholderText() : field->text());
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return one_line(box->currentText());
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        return one_line(edit->toPlainText().isEmpty() ? edit->placeholderText() : edit->toPlainText());
    }
    // QPlainTextEdit does not derive from QTextEdit, so it needs its own branch.
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return one_line(plain->toPlainText().isEmpty() ? plain->placeholderText() : plain->toPlainText());
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return one_line(spin->text());
    }
    return {};
}

// Replaces each run of digits, with inner separators, by one "#": "00:59" and "01:00" both become
// "#", and "1,200/3,000" becomes "#/#". Only ASCII digits count, so numerals written as Chinese
// characters stay.
QString shape_of(const QString& caption)
{
    static const QRegularExpression FIGURES(QStringLiteral("[0-9]+([.,:][0-9]+)*"));
    QString shape = caption;
    return shape.replace(FIGURES, QStringLiteral("#"));
}

// Starts at the widget itself and returns the nearest layer, so for nested layers the inner one
// wins. Null means that no layer holds the widget.
const QWidget* layer_of(const QWidget* widget)
{
    for (const QWidget* at = widget; at != nullptr; at = holder(at)) {
        if (dynamic_cast<const floating_layer*>(at) != nullptr || is_overlay(at)) {
            return at;
        }
    }
    return nullptr;
}

// Qt applies this attribute to a widget's children as well, so one holder that has it is enough.
bool transparent_for_pointer(const QWidget* widget)
{
    for (const QWidget* at = widget; at != nullptr; at = holder(at)) {
        if (at->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            return true;
        }
    }
    return false;
}

QList<QWidget*> open_layer_widgets(QWidget* root)
{
    QList<QWidget*> open;
    for (QWidget* widget : shown(root)) {
        // Tips, pass-through layers and layers the pointer goes through are left out below, as
        // they do not take the player's press from what lies beneath.
        const bool layer = is_overlay(widget) || dynamic_cast<const floating_layer*>(widget) != nullptr;
        if (layer && !transparent_for_pointer(widget) && !qobject_cast<GameFloatingTip*>(widget) &&
            !qobject_cast<pass_through_layer*>(widget)) {
            open << widget;
        }
    }
    return open;
}

QStringList open_layers(QWidget* root)
{
    QStringList open;
    for (QWidget* widget : open_layer_widgets(root)) {
        // Floating layers that are not on an overlay stack are open but get no name here.
        if (!is_overlay(widget)) {
            continue;
        }
        if (auto* dialog = qobject_cast<GameNoticeDialog*>(widget)) {
            const auto* title = dialog->findChild<QLabel*>(QStringLiteral("NoticeTitle"));
            // The title tells one notice dialog from another, as their class is the same; without
            // a title label only the prefix remains.
            open << QStringLiteral("dialog ") + (title ? title->text() : QString());
        } else {
            open << QString::fromLatin1(widget->metaObject()->className());
        }
    }
    return open;
}

QString name_path(const QWidget* widget)
{
    QStringList names;
    for (const QWidget* at = holder(widget); at != nullptr; at = holder(at)) {
        const QString name = at->objectName();
        // Unnamed holders and Qt's internal ones are skipped: Page, qt_scrollarea_viewport, List
        // gives "Page/List", outermost first. The widget's own name is not part of the path.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            names.prepend(name);
        }
    }
    return names.join(QLatin1Char('/'));
}

}  // namespace crawl_tree
