/*
 * Builds the collection's buttons, labels and separator lines with their look already applied.
 * Each call creates a new widget under the given parent, which then owns it through Qt's parent
 * rule; callers add the behaviour.
 */
#include "features/collection/collection_style.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/widget_font.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString BUTTON_STYLE =
    plain_button_style::face(12) + plain_button_style::glow("checked") + plain_button_style::disabled();
const QString TEXT_STYLE = QStringLiteral("color: #eadfc6; background: transparent;");

}  // namespace

QPushButton* collection_style::button(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(BUTTON_HEIGHT);
    // The width stretches with the layout while the height stays at BUTTON_HEIGHT.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(BUTTON_STYLE);
    set_pixel_size(button, BUTTON_FONT);
    return button;
}

QLabel* collection_style::label(int pixel_size, QWidget* parent, bool wrap)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setStyleSheet(TEXT_STYLE);
    // Mouse events pass through the label to the widget beneath, so text laid over a clickable row
    // does not swallow the press.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(label, pixel_size);
    return label;
}

QWidget* collection_style::separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #6b5a3a;"));
    return line;
}
