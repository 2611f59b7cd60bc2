/*
 * Turns one effect entry and its catalogue definition into a card, in two phases. The constructor
 * looks up the definition, derives the accent colour and builds the widgets, which then keep their
 * name, colours and effect text. refresh() writes only the time, the bar and the stacks, which
 * hold no useful value until its first call. The text getters read back from the labels, so they
 * report what the card displays.
 */
#include "features/skills/buff_detail_card.h"

#include "client/state/game_skill_loadout.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "features/skills/buff_detail_view.h"
#include "hud/combat/combat_buff_strip.h"
#include "ui/kit/game_icon_library.h"
#include "ui/text/card_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <algorithm>

namespace {

constexpr int ICON_FRAME = 56;
constexpr int ICON_PADDING = 3;
constexpr int ICON_BORDER = 2;

QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The opacity stays a fraction and is written in its shortest exact form: a colour of 47, 122, 82
// at 0.14 gives "rgba(47,122,82,0.14)".
QString tinted(const QColor& colour, double opacity)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(QString::number(colour.red()), QString::number(colour.green()), QString::number(colour.blue()),
             QString::number(opacity, 'g', QLocale::FloatingPointShortest));
}

}  // namespace

buff_detail_card::buff_detail_card(const QJsonObject& entry, bool marked, QWidget* parent)
    : QFrame(parent), _definition(GameSkillLoadout::CATALOG().find_buff(json::text(entry, "id")))
{
    setObjectName("BuffCard");
    // Must be set before _heading() and _meta() run, since both colour their widgets with it.
    _accent = buff_detail_view::accent_for(entry, _definition);
    // The left width has to follow the border shorthand, which would otherwise reset it to 2px.
    const QString border = marked ? QStringLiteral("border: 2px solid %1; border-left-width: 4px;").arg(hex(_accent))
                                  : QStringLiteral("border: none;");
    setStyleSheet(QStringLiteral("#BuffCard { background: %1; border-radius: 6px; %2 }")
                      .arg(marked ? "#eceef2" : "#d9dade", border));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setFixedSize(ICON_FRAME, ICON_FRAME);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: #1d2024; border: %1px solid %2; border-radius: 6px; padding: %3px;")
                            .arg(QString::number(ICON_BORDER), hex(_accent), QString::number(ICON_PADDING)));
    const QPixmap picture = GameIconLibrary::texture("buffs", json::text(entry, "id"));
    // The style sheet's border and padding lie inside the fixed frame, on both sides: 56 - 2 * (3
    // + 2) leaves 46 pixels for the picture. Without a picture the empty frame stays, so the texts
    // keep their place.
    const int inner = ICON_FRAME - 2 * (ICON_PADDING + ICON_BORDER);
    if (!picture.isNull()) icon->setPixmap(picture.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(_heading(entry));
    const QString id = json::text(entry, "id");
    _effect = _label(buff_detail_view::effect_text_for(id, _definition), 18, buff_detail_view::INK);
    _effect->setWordWrap(true);
    column->addWidget(_effect);
    column->addWidget(_meta());
    row->addLayout(column, 1);
}

QWidget* buff_detail_card::_heading(const QJsonObject& entry)
{
    auto* heading = new QWidget(this);
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The entry's own name wins, then the definition's, then a general word.
    const QString name = json::text(entry, "name", json::text(_definition, "name", QStringLiteral("状态")));
    QLabel* title = _label(name, 22, _accent);
    // With its size hint ignored, a long name is cut short instead of pushing the chip and the
    // stacks out of the card.
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(title, 1);
    _chip = _label(buff_detail_view::chip_for(_accent), 16, _accent);
    _chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 1px 8px;")
                             .arg(hex(_accent), tinted(_accent, 0.14)));
    line->addWidget(_chip);
    _stacks = _label(QString(), 17, buff_detail_view::MUTED);
    line->addWidget(_stacks);
    return heading;
}

QWidget* buff_detail_card::_meta()
{
    auto* meta = new QWidget(this);
    auto* line = new QHBoxLayout(meta);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    _time = _label(QString(), 17, buff_detail_view::MUTED);
    // A least width keeps the bar from shifting as the time text grows and shrinks within it.
    _time->setMinimumWidth(120);
    line->addWidget(_time);
    _bar = new QProgressBar(meta);
    _bar->setRange(0, 1000);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(8);
    _bar->setStyleSheet(QStringLiteral("QProgressBar { background: #c4c5ca; border: none; border-radius: 4px; }"
                                       "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                            .arg(hex(_accent)));
    line->addWidget(_bar, 1);
    // No mark is made when the definition does not say either way; _dispel then stays null, which
    // dispel_text() allows for.
    if (_definition.contains("dispellable")) {
        _dispel =
            _label(json::boolean(_definition, "dispellable") ? "可驱散" : "不可驱散", 16, buff_detail_view::MUTED);
        line->addWidget(_dispel);
    }
    return meta;
}

// The card is only the first parent; adding the label to the heading's or meta line's layout moves
// it to that widget. Plain text keeps markup in a name from being interpreted.
QLabel* buff_detail_card::_label(const QString& text, int size, const QColor& color)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(card_font::of(size));
    label->setStyleSheet(card_font::colour_style(color));
    return label;
}

void buff_detail_card::refresh(const QJsonObject& entry, qint64 server_tick)
{
    const double remaining = combat_buff_strip::time_left(entry, server_tick);
    // Without a duration in the definition the remaining time stands in for it, so a running
    // effect shows a full bar. The floor of 0.1 keeps the divisor above zero when nothing remains.
    const double duration = std::max(0.1, json::number(_definition, "duration", remaining));
    _time->setText(buff_detail_view::time_text_for(remaining));
    // The bar counts in thousandths: 4.5 of 12 seconds is 0.375, so 375. Clamping holds it at 1000
    // when more time remains than the definition's duration.
    _bar->setValue(
        checked_number::rounded<int>(std::clamp(checked_number::ratio(remaining, duration), 0.0, 1.0) * 1000.0));
    const QString stacks = buff_detail_view::stacks_text_for(entry, _definition);
    _stacks->setText(stacks);
    _stacks->setVisible(!stacks.isEmpty());
}

QString buff_detail_card::chip_text() const
{
    return _chip->text();
}
QString buff_detail_card::effect_text() const
{
    return _effect->text();
}
QString buff_detail_card::time_text() const
{
    return _time->text();
}
QString buff_detail_card::stacks_text() const
{
    // isHidden() reads the label's own flag, so the answer holds even while the dialog is off
    // screen, when isVisible() would be false.
    return _stacks->isHidden() ? QString() : _stacks->text();
}
QString buff_detail_card::dispel_text() const
{
    return _dispel ? _dispel->text() : QString();
}
int buff_detail_card::bar_permille() const
{
    return _bar->value();
}
