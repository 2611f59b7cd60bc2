/*
 * Builds labels and push buttons from a look structure, applying only the settings that are given,
 * then sets the text size and optionally adds the control to the host's layout.
 */
#include "ui/kit/page_controls.h"

#include "ui/text/card_font.h"
#include "ui/text/widget_font.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// A face wins over the plain size and receives pixel_size even when that is 0; with neither, the
// control keeps its font.
void set_text_size(QWidget* control, int pixel_size, const std::function<QFont(int)>& face)
{
    if (face) {
        control->setFont(face(pixel_size));
    } else if (pixel_size > 0) {
        set_pixel_size(control, pixel_size);
    }
}

// A control that does not join, or whose host has no layout, remains a plain child that the caller
// must position.
void place(QWidget* host, QWidget* control, bool joins_layout)
{
    if (joins_layout && host != nullptr && host->layout() != nullptr) {
        host->layout()->addWidget(control);
    }
}

}  // namespace

QLabel* page_controls::label(QWidget* host, const QString& text, const LabelLook& look)
{
    auto* made = new QLabel(text, host);
    // Markup characters in the text appear as typed instead of being interpreted.
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(true);
    made->setAttribute(Qt::WA_TransparentForMouseEvents, look.pass_through);
    if (look.colour.isValid()) {
        made->setStyleSheet(card_font::colour_style(look.colour));
    }
    set_text_size(made, look.pixel_size, look.face);
    place(host, made, look.joins_layout);
    return made;
}

QPushButton* page_controls::button(QWidget* host, const QString& caption, const ButtonLook& look)
{
    auto* made = new QPushButton(caption, host);
    if (!look.takes_focus) {
        made->setFocusPolicy(Qt::NoFocus);
    }
    if (look.width > 0) {
        made->setFixedWidth(look.width);
    }
    // A height of 40 is exact when fixed, else only a lower bound the layout may exceed; 0 sets
    // neither.
    if (look.height > 0 && look.fixed_height) {
        made->setFixedHeight(look.height);
    } else if (look.height > 0) {
        made->setMinimumHeight(look.height);
    }
    if (!look.sheet.isEmpty()) {
        made->setStyleSheet(look.sheet);
    }
    set_text_size(made, look.pixel_size, look.face);
    place(host, made, look.joins_layout);
    return made;
}
