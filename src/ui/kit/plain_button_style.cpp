/*
 * Assembles style-sheet text from a Look in three levels: declaration writes one property, rule
 * wraps the declarations of one state, and the *_of helpers choose which fields go into which
 * rule. Empty values vanish at each level, so a state with nothing to say adds no rule. The public
 * pieces run the same helpers on a default Look, so they match what sheet gives for the defaults.
 */
#include "ui/kit/plain_button_style.h"

namespace plain_button_style {

namespace {

// One declaration, or nothing for an empty value.
QString declaration(const char* property, const QString& value)
{
    // The leading space lets declarations be joined directly: "color" and "#fff" give " color:
    // #fff;".
    return value.isEmpty() ? QString() : QStringLiteral(" %1: %2;").arg(QLatin1StringView(property), value);
}

QString rule(const QString& state, const QString& declarations)
{
    return declarations.isEmpty() ? QString() : QStringLiteral("QPushButton%1 {%2 }").arg(state, declarations);
}

QString face_of(const Look& look)
{
    // An empty border is written out as none, unlike the other empty values, which drop their
    // declaration.
    const QString border = look.border.isEmpty() ? QStringLiteral("none") : "1px solid " + look.border;
    return rule({}, declaration("color", look.caption) + declaration("background-color", look.background) +
                        declaration("border", border) +
                        declaration("border-radius", QString::number(look.radius) + "px") +
                        declaration("padding", look.padding) + (look.extra.isEmpty() ? QString() : ' ' + look.extra));
}

QString glow_of(const Look& look)
{
    // Without states the selector would end in a bare colon. Only the first state gets its colon
    // here, so a list must spell out the selector for the later ones.
    if (look.glow_states.isEmpty()) {
        return {};
    }
    return rule(':' + look.glow_states, declaration("background-color", look.glow_background) +
                                            declaration("border-color", look.glow_border) +
                                            declaration("color", look.glow_caption));
}

QString disabled_of(const Look& look)
{
    return rule(QStringLiteral(":disabled"), declaration("color", look.disabled_caption) +
                                                 declaration("border-color", look.disabled_border) +
                                                 declaration("background-color", look.disabled_background));
}

}  // namespace

QString sheet(const Look& look)
{
    return face_of(look) + rule(QStringLiteral(":hover"), declaration("background-color", look.hover_background)) +
           rule(QStringLiteral(":pressed"), declaration("background-color", look.pressed_background)) + glow_of(look) +
           disabled_of(look);
}

QString face(int padding)
{
    Look look;
    look.padding = padding > 0 ? QStringLiteral("0 %1px").arg(padding) : QString();
    return face_of(look);
}

QString pressed()
{
    Look look;
    // Uses the glow background, because the default pressed_background is empty and would give no
    // rule.
    return rule(QStringLiteral(":pressed"), declaration("background-color", look.glow_background));
}

QString glow(const QString& states)
{
    Look look;
    look.glow_states = states;
    return glow_of(look);
}

QString disabled()
{
    return disabled_of(Look());
}

}  // namespace plain_button_style
