#include "features/settings/settings_style.h"

#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace {

// The slate buttons of the settings dialog, every button in it styled by the dialog's sheet:
// their own palette, corners and padding, text size and least height, lit when checked.
const QString BUTTON_STYLE = plain_button_style::sheet({
    .caption = QStringLiteral("#ead7a7"),
    .background = QStringLiteral("#333a44"),
    .border = QStringLiteral("#7b6d4c"),
    .radius = 5,
    .padding = QStringLiteral("8px 10px"),
    .extra = QStringLiteral("font-size: %1px; min-height: 36px;").arg(settings_style::TEXT_SIZE),
    .glow_states = QStringLiteral("checked"),
    .glow_background = QStringLiteral("#6b5a32"),
    .glow_border = QStringLiteral("#d6bd85"),
    .glow_caption = QStringLiteral("#fff3cf"),
    .disabled_caption = QStringLiteral("#6f6a60"),
    .disabled_border = QStringLiteral("#444"),
});

}  // namespace

QString settings_style::sheet()
{
    // The colour picker a colour button opens is the panel's child and takes its light texts:
    // it takes the panel's dark ground with them, or its captions would not read.
    return QStringLiteral(
               "QWidget#SettingsPanel, QColorDialog { background: #1f232a; }"
               "QLabel, QCheckBox { color: %1; font-size: %2px; }"
               "QLabel[settings_note=\"true\"] { color: %3; font-size: %4px; }"
               "QLabel[settings_heading=\"true\"] { color: %5; font-weight: bold; }"
               "QComboBox, QLineEdit { background: #2b3038; color: #f2ead8; border: 1px solid #5d5646;"
               " border-radius: 4px; padding: 6px; font-size: %2px; min-height: 40px; }"
               "%6"
               "QFrame[settings_divider=\"true\"] { background: #4d4738; max-height: 1px; min-height: 1px; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
        .arg(QLatin1StringView(TEXT_COLOUR), QString::number(TEXT_SIZE), QLatin1StringView(MUTED_COLOUR),
             QString::number(NOTE_SIZE), QLatin1StringView(GOLD_COLOUR), BUTTON_STYLE);
}

QCheckBox* settings_style::toggle(const QString& caption, QWidget* parent)
{
    // A button caption would read "&" as a shortcut mark; rule names come from the server.
    return new QCheckBox(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
}

QLabel* settings_style::text(const QString& caption, QWidget* parent)
{
    // Colour and size come from the dialog's sheet.
    return page_controls::label(parent, caption, {});
}

QLabel* settings_style::note(const QString& caption, QWidget* parent)
{
    QLabel* label = text(caption, parent);
    label->setProperty("settings_note", true);
    return label;
}

QLabel* settings_style::heading(const QString& caption, QWidget* parent)
{
    QLabel* label = text(caption, parent);
    label->setProperty("settings_heading", true);
    return label;
}

QPushButton* settings_style::button(const QString& caption, QWidget* parent)
{
    // Styled by the dialog's sheet; the dialog is reached by the keyboard too.
    return page_controls::button(parent, caption, {.takes_focus = true});
}

QFrame* settings_style::divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("settings_divider", true);
    line->setFixedHeight(1);
    return line;
}
