/*
 * Lays out a title, a minus button, a value caption and a plus button above a detail line, and
 * turns clicks into stepped(-1) or stepped(1). A press changes nothing on screen by itself: the
 * receiver works out the new number and calls set() again, which refreshes the texts and both
 * button states together.
 */
#include "features/cultivation/realm_stepper.h"

#include "features/cultivation/realm_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int STEP_SIDE = 56;
constexpr int STEP_GLYPH_SIZE = 30;

QPushButton* step_button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(STEP_SIDE, STEP_SIDE);
    // A press leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    realm_panel::_style_primary(button);
    // The size is set on a copy of the button's current font, so the other font properties carry
    // over.
    QFont glyph = button->font();
    glyph.setPixelSize(STEP_GLYPH_SIZE);
    button->setFont(glyph);
    return button;
}

}  // namespace

realm_stepper::realm_stepper(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    _title = realm_panel::text_label(22, this);
    _title->setObjectName("StepperTitle");
    _minus = step_button(QStringLiteral("−"), "StepMinus", this);
    _value = realm_panel::text_label(22, this);
    // The caption stays on one line, and the minimum width below keeps the buttons from shifting
    // while captions are short.
    _value->setWordWrap(false);
    _value->setObjectName("StepperValue");
    _value->setAlignment(Qt::AlignCenter);
    _value->setMinimumWidth(110);
    _plus = step_button(QStringLiteral("+"), "StepPlus", this);
    row->addWidget(_title, 1);
    row->addWidget(_minus);
    row->addWidget(_value);
    row->addWidget(_plus);
    column->addLayout(row);
    _detail = realm_panel::text_label(18, this, realm_panel::MUTED);
    _detail->setObjectName("StepperDetail");
    column->addWidget(_detail);
    connect(_minus, &QPushButton::clicked, this, [this] { Q_EMIT stepped(-1); });
    connect(_plus, &QPushButton::clicked, this, [this] { Q_EMIT stepped(1); });
}

void realm_stepper::set(const QString& title, const QString& value_caption, const QString& detail, qint64 value,
                        qint64 limit)
{
    _title->setText(title);
    _value->setText(value_caption);
    _detail->setText(detail);
    // With value 3 and limit 3 only minus works; with both at 0 neither does.
    _minus->setEnabled(value > 0);
    _plus->setEnabled(value < limit);
}

QString realm_stepper::display_text() const
{
    return _title->text() + " " + _value->text() + "\n" + _detail->text();
}
