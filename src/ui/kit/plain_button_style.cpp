#include "ui/kit/plain_button_style.h"

namespace plain_button_style {

QString face(int padding)
{
    const QString inner = padding > 0 ? QStringLiteral(" padding: 0 %1px;").arg(padding) : QString();
    return QStringLiteral(
               "QPushButton { color: #f3e3bd; background-color: #3b3024; border: 1px solid #a8874f; border-radius: "
               "10px;") +
           inner + QStringLiteral(" }");
}

QString pressed()
{
    return QStringLiteral("QPushButton:pressed { background-color: #6a5234; }");
}

QString glow(const QString& states)
{
    return QStringLiteral("QPushButton:%1 { background-color: #6a5234; border-color: #e0b86a; }").arg(states);
}

QString disabled()
{
    return QStringLiteral("QPushButton:disabled { color: #8c8272; border-color: #5c4a30; }");
}

}  // namespace plain_button_style
