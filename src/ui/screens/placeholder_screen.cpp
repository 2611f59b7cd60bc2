/*
 * Builds a styled page with one centred title label.
 */
#include "ui/screens/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

placeholder_screen::placeholder_screen(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName("placeholder_screen");
    // A QWidget subclass needs this attribute to paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#placeholder_screen { background: #15161b; } QLabel { color: #e8e2d6; }");
    auto* label = new QLabel(title, this);
    label->setObjectName("placeholder_title");
    // Markup in a title is shown literally, not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}
