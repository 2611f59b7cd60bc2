#include "features/settings/settings_style.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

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
               "QPushButton { background: #333a44; color: #ead7a7; border: 1px solid #7b6d4c; border-radius: 5px;"
               " padding: 8px 10px; font-size: %2px; min-height: 36px; }"
               "QPushButton:checked { background: #6b5a32; color: #fff3cf; border-color: #d6bd85; }"
               "QPushButton:disabled { color: #6f6a60; border-color: #444; }"
               "QFrame[settings_divider=\"true\"] { background: #4d4738; max-height: 1px; min-height: 1px; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
        .arg(QLatin1StringView(TEXT_COLOUR), QString::number(TEXT_SIZE), QLatin1StringView(MUTED_COLOUR),
             QString::number(NOTE_SIZE), QLatin1StringView(GOLD_COLOUR));
}

QCheckBox* settings_style::toggle(const QString& caption, QWidget* parent)
{
    // A button caption would read "&" as a shortcut mark; rule names come from the server.
    return new QCheckBox(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
}

QLabel* settings_style::text(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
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
    return new QPushButton(caption, parent);
}

QFrame* settings_style::divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setProperty("settings_divider", true);
    line->setFixedHeight(1);
    return line;
}
