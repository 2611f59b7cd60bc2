#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

// The window's widgets as a player meets them, for the crawl: every shown widget, also those
// drawn inside scaled holders (whose content leaves the window's widget tree), where each is
// drawn on the window and how much of it the window shows, what it reads, and which floating
// layer it stands in. Functions only.
namespace crawl_tree {

// Every shown widget under root, through scaled holders, parents before their children.
QList<QWidget*> shown(QWidget* root);
// The widget that holds this one: its parent, or for a holder's content the holder's viewport.
QWidget* holder(const QWidget* widget);
// The widget's rectangle on its window, and the part of it every holder above it lets show.
QRectF on_window(const QWidget* widget);
QRectF visible_on_window(const QWidget* widget);
// What the widget reads to a player: a button's or label's text (rich text as plain), a
// field's text or placeholder; one line.
QString caption(const QWidget* widget);
// The caption with its figures replaced by '#', so a countdown or a count is the same caption.
QString shape_of(const QString& caption);
// The floating layer the widget stands in (itself or the nearest holder above it that is an
// overlay of a GameOverlayStack or a declared floating_layer), else nullptr: the base layer.
const QWidget* layer_of(const QWidget* widget);
// The widget takes no pointer input (it or a holder above it lets the pointer through).
bool transparent_for_pointer(const QWidget* widget);
// What stands open over the screen under root, lowest first: each shown dialog by its title,
// each other shown overlay that takes the pointer by its class (the toasts, the tips and the
// layers that let presses through are left out).
QStringList open_layers(QWidget* root);
// The widgets of those layers and of the shown floating_layers, lowest first.
QList<QWidget*> open_layer_widgets(QWidget* root);
// The names of the named holders from the root down to the widget's parent, '/' between them.
QString name_path(const QWidget* widget);

}  // namespace crawl_tree
