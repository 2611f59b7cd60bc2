/*
 * Builds the small widgets of the skill card and holds its colours. Each builder creates its
 * widget without a parent, styles it, and hands it to add_to(), which parents it to the host and
 * appends it to the host's layout. Widgets therefore appear in the order of the calls, and a host
 * needs its layout before the first builder runs. Fonts and text colour rules come from card_font,
 * so labels, chips and buttons share them.
 */
#include "features/skills/skill_detail_style.h"

#include "ui/kit/flow_layout.h"
#include "ui/text/card_font.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

// The hex numbers carry no alpha; QColor built from such a number is fully opaque.
const QColor skill_detail_style::BODY(0x202221);
const QColor skill_detail_style::MUTED(0x6f7072);
const QColor skill_detail_style::GAIN(0x2f7a52);
const QColor skill_detail_style::FAULT(0xb0463e);
const QColor skill_detail_style::HEADER_TEXT(0xf1eadc);
const QColor skill_detail_style::HEADER_MUTED(0xa3a39e);
const QColor skill_detail_style::HEADER_LEVEL(0xceb889);
const QColor skill_detail_style::SLOTTED(0x8fd6a8);
const QColor skill_detail_style::CARD(0xe1e2e7);
const QColor skill_detail_style::HEADER_BAND(0x2b2f33);
const QColor skill_detail_style::FOOTER_BAND(0xd6d7dd);
const QColor skill_detail_style::CHIP_TEXT(0x4f5153);

namespace {

constexpr int STAT_FONT = 19;
constexpr int CHIP_FONT = 17;

// Both button styles share the same disabled colours, so a disabled button looks alike whether
// strong or plain.
const QString STRONG_STYLE = QStringLiteral(
    "QPushButton { color: #f1eadc; background-color: #2b2f33; border: none; border-radius: 4px; padding: 2px 6px; }"
    "QPushButton:hover { background-color: #3a3f45; }"
    "QPushButton:pressed { background-color: #1d2024; }"
    "QPushButton:disabled { color: #8e8e8c; background-color: #c4c5ca; }");
const QString PLAIN_STYLE = QStringLiteral(
    "QPushButton { color: #202221; background-color: #e9eaee; border: none; border-radius: 4px; padding: 2px 6px; }"
    "QPushButton:hover { background-color: #f3f2ec; }"
    "QPushButton:pressed { background-color: #ccc9bd; }"
    "QPushButton:disabled { color: #8e8e8c; background-color: #c4c5ca; }");

// With a null host the child stays parentless and the caller owns it. A host without a layout
// still becomes the parent, but the child is then not positioned.
void add_to(QWidget* host, QWidget* child)
{
    if (host == nullptr) return;
    child->setParent(host);
    if (host->layout() != nullptr) host->layout()->addWidget(child);
}

}  // namespace

const QStringList& skill_detail_style::families()
{
    return card_font::families();
}

QFont skill_detail_style::font(int pixel_size)
{
    return card_font::of(pixel_size);
}

QString skill_detail_style::colour_style(const QColor& colour)
{
    return card_font::colour_style(colour);
}

QLabel* skill_detail_style::label(QWidget* host, const QString& text, int pixel_size, const QColor& colour,
                                  bool single_line)
{
    auto* made = new QLabel(text);
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(!single_line);
    made->setFont(font(pixel_size));
    made->setStyleSheet(colour_style(colour));
    add_to(host, made);
    return made;
}

QLabel* skill_detail_style::chip(QWidget* host, const QString& text, const QColor& colour)
{
    auto* made = new QLabel(text);
    // The name ties the style rule to the chip itself, so the plate does not spread to other
    // widgets.
    made->setObjectName("SkillChip");
    made->setTextFormat(Qt::PlainText);
    made->setFont(font(CHIP_FONT));
    made->setStyleSheet(QStringLiteral("#SkillChip { color: %1; background-color: #d0d1d6; border-radius: 12px;"
                                       " padding: 3px 10px; }")
                            .arg(colour.name()));
    add_to(host, made);
    return made;
}

QWidget* skill_detail_style::stat_row(QWidget* host, const QString& caption, const QString& value, const QColor& colour)
{
    auto* row = new QWidget;
    // Installed on the row before the labels are made, because label() adds them through
    // row->layout().
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ROW_SPACING);
    QLabel* left = label(row, caption, STAT_FONT, colour, true);
    // Only works once label() has put the caption into the layout. The value keeps stretch 0, so
    // spare width goes to the caption and pushes the value to the right edge.
    layout->setStretchFactor(left, 1);
    QLabel* right = label(row, value, STAT_FONT, colour, true);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add_to(host, row);
    return row;
}

QWidget* skill_detail_style::divider(QWidget* host)
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #cfd0d3; border: none;"));
    add_to(host, line);
    return line;
}

QWidget* skill_detail_style::chip_flow(QWidget* host)
{
    auto* flow = new QWidget;
    // The layout is attached while the container is still empty; chips made later with this widget
    // as host go into it.
    new flow_layout(flow, CHIP_SPACING);
    add_to(host, flow);
    return flow;
}

QPushButton* skill_detail_style::button(QWidget* host, const QString& caption, bool strong, int pixel_size)
{
    auto* made = new QPushButton(caption);
    made->setFocusPolicy(Qt::NoFocus);
    made->setFont(font(pixel_size));
    // Only a lower bound: callers that need another size set a fixed one afterwards, which
    // replaces it.
    made->setMinimumHeight(BUTTON_MIN_HEIGHT);
    made->setStyleSheet(strong ? STRONG_STYLE : PLAIN_STYLE);
    add_to(host, made);
    return made;
}

// No ellipsis is added. A five-character text cut to 3 keeps its first three, a text of 3 or fewer
// comes back unchanged, and a zero or negative count gives an empty string.
QString skill_detail_style::cut(const QString& text, int count)
{
    const QList<uint> points = text.toUcs4();
    if (points.size() <= count) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), std::max(0, count));
}
