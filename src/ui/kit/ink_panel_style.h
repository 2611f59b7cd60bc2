#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The plain light-on-dark ink look shared by the activities page and the arena panels. Every
// builder makes fresh controls and keeps no state: the pages rebuild their lists whole on
// each redraw. Sizes are pixel font sizes; texts are plain text.
class ink_panel_style {
public:
    static const QColor GOLD;
    static const QColor TEXT;
    static const QColor MUTED;

    // A style sheet for a flat panel named `object_name`.
    static QString box(const QString& object_name, const QColor& background, const QColor& border = Qt::transparent,
                       int border_width = 0, int radius = 10, int margin = 0);
    // Adds a full-width card to `parent` (a control with a box layout) and returns the column
    // the caller fills. Its look follows it when the page renames it.
    static QWidget* card(QWidget* parent, int separation = 12);
    // A horizontal (vertical) layout on `owner`, by default without margins.
    static QHBoxLayout* row(QWidget* owner, int spacing, int margin = 0);
    static QVBoxLayout* column(QWidget* owner, int spacing, int margin = 0);
    // A new control in `parent`'s layout that holds such a row (column), for the caller to fill,
    // named `name` when one is given.
    static QWidget* row_in(QWidget* parent, int spacing, const QString& name = {});
    static QWidget* column_in(QWidget* parent, int spacing, const QString& name = {});
    static void tab(QAbstractButton* button);
    static void primary(QAbstractButton* button);
    static void secondary(QAbstractButton* button);
    static QWidget* stat(const QString& value, const QString& caption, int value_size = 22);
    static QWidget* chip(const QString& text);
    // A centred label stays on one line and ends in an ellipsis; any other wraps at words.
    static QLabel* label(const QString& text, int size, const QColor& colour, bool centred = false);
    // A left-aligned label that stays on one line and ends in an ellipsis.
    static QLabel* one_line(const QString& text, int size, const QColor& colour);
    static QWidget* section(const QString& text);
    // A style sheet for a transparent scroll area around the content named `content_name`,
    // with a thin vertical bar whose handle is white at that opacity (0..255).
    static QString scroll(const QString& content_name, int handle_alpha = 60);

    ink_panel_style() = delete;
};
