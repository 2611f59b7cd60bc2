#pragma once

#include <QString>

// The plain bronze button of the menus and dialogs, as style-sheet pieces that a control joins:
// its face, then whichever pressed and disabled looks it shows. Functions rather than constants,
// so that constants of other files may be made of them.
namespace plain_button_style {

// The face; a padding above zero keeps that many pixels left and right of the caption.
QString face(int padding = 0);
// Pressed: a lighter bronze.
QString pressed();
// In the given states (e.g. "pressed", "checked" or "pressed, QPushButton:checked"): lighter,
// with a gold border.
QString glow(const QString& states = QStringLiteral("pressed"));
// Disabled: greyed caption and border.
QString disabled();

}  // namespace plain_button_style
