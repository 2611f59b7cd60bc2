#pragma once

#include <QString>

// The push button of the menus, dialogs and pages, as style-sheet pieces that a control joins:
// its face, then whichever pressed and disabled looks it shows. Functions rather than constants,
// so that constants of other files may be made of them.
namespace plain_button_style {

// What the pages' buttons differ in, where they keep one rule. The defaults are the plain
// bronze button; a feature changes only what its buttons show differently (the caption colour,
// the corner radius, the padding, the disabled background, and for the item card's light
// buttons and the settings dialog's slate ones their whole palette). An empty colour leaves
// that declaration out, so the state keeps what the face shows.
struct Look {
    QString caption = QStringLiteral("#f3e3bd");
    QString background = QStringLiteral("#3b3024");
    QString border = QStringLiteral("#a8874f");  // empty: no border
    int radius = 10;
    QString padding{};  // e.g. "0 12px"; empty: none
    QString extra{};    // further declarations of the face, where a dialog's sheet sizes its buttons
    QString hover_background{};
    QString pressed_background{};
    QString glow_states{};  // states that light up (e.g. "checked"); empty: none
    QString glow_background = QStringLiteral("#6a5234");
    QString glow_border = QStringLiteral("#e0b86a");
    QString glow_caption{};
    QString disabled_caption = QStringLiteral("#8c8272");
    QString disabled_border = QStringLiteral("#5c4a30");
    QString disabled_background{};
};

// The whole sheet of a look: face, hover, pressed, glow and disabled, in that order, so a
// disabled button shows disabled even where it is checked.
QString sheet(const Look& look);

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
