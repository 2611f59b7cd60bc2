/*
 * Draws an open outline around a text field, with the caption standing in the gap of its top edge.
 * The constructor adopts and styles the field, _layout_field places caption and field by hand at
 * each resize, and paintEvent draws the outline from the caption's geometry.
 */
#include "auth/labeled_auth_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

const char* const labeled_auth_field::FIELD_NAMES[3] = {"AccountInput", "PasswordInput", "ConfirmInput"};

namespace {

const QColor FRAME_COLOUR = QColor::fromRgbF(0.48F, 0.48F, 0.48F);
constexpr double FRAME_WIDTH = 1.5;

}  // namespace

labeled_auth_field::labeled_auth_field(const QString& caption, QLineEdit* field, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(FRAME_HEIGHT);
    _label = new QLabel(caption, this);
    _label->setObjectName("Label");
    _label->setTextFormat(Qt::PlainText);
    QFont font = _label->font();
    font.setPixelSize(LABEL_SIZE);
    _label->setFont(font);
    _label->setStyleSheet(QStringLiteral("color: #c9b892; padding: 0 2px;"));
    if (field != nullptr) {
        field->setParent(this);
    }
    // The field is found by its object name, so it must be named before it comes here; under
    // another name it stays a child but is neither styled nor placed.
    if (QLineEdit* found = this->field(); found != nullptr) {
        _dress_field(found);
    }
    _layout_field();
}

QLineEdit* labeled_auth_field::field() const
{
    for (const char* name : FIELD_NAMES) {
        if (auto* found = findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// The frame drawn around the field is its only border, in every look of the field.
void labeled_auth_field::_dress_field(QLineEdit* field)
{
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:read-only, QLineEdit:focus {"
                                        " background: transparent; border: none; padding: 0 %1px;"
                                        " color: #f3ead6; selection-background-color: #8a6a32; }")
                             .arg(TEXT_INSET));
    QFont font = field->font();
    font.setPixelSize(TEXT_SIZE);
    field->setFont(font);
}

void labeled_auth_field::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layout_field();
}

void labeled_auth_field::_layout_field()
{
    _label->setGeometry(QRect(QPoint(TEXT_INSET, 0), _label->minimumSizeHint()));
    if (QLineEdit* found = field(); found != nullptr) {
        // The top edge runs through the middle of the caption, and the field starts below it. With
        // a caption 30 high, top is 15 and the field spans 73 of the 92 pixels from y 17.
        const int top = _label->height() / 2;
        found->setGeometry(2, top + 2, width() - 4, height() - top - 4);
    }
    update();
}

void labeled_auth_field::paintEvent(QPaintEvent*)
{
    const double top = std::round(_label->height() / 2.0);
    const QRect label = _label->geometry();
    // The path runs from the caption's left side round the frame to its right side and is never
    // closed, which leaves the gap. With the caption at x 16 it starts at x 10.
    QPainterPath outline(QPointF(label.x() - LABEL_GAP, top));
    outline.lineTo(1, top);
    outline.lineTo(1, height() - 1);
    outline.lineTo(width() - 1, height() - 1);
    outline.lineTo(width() - 1, top);
    outline.lineTo(label.x() + label.width() + LABEL_GAP, top);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FRAME_COLOUR, FRAME_WIDTH));
    painter.drawPath(outline);
}
