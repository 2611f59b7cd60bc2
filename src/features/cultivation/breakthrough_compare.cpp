/*
 * Shows a card that closes itself. present stores the stage, fills the labels from compare_lines,
 * connects the frame clock and places the card by the size its new text needs. The frame timeout,
 * a press or touch on the card and the gift button end in the same close, which stops the clock
 * and hides the card, so one instance can be presented again.
 */
#include "features/cultivation/breakthrough_compare.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/number_format.h"
#include "ui/text/hud_font.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTouchEvent>
#include <QVBoxLayout>

const QList<QPair<QString, QString>> breakthrough_compare::ROWS{
    {"health", "生命"},      {"mana", "法力"},    {"attack", "物攻"},
    {"spell_power", "法攻"}, {"defense", "物防"}, {"spell_defense", "法防"},
};

namespace {

// Labels let the mouse through, so a press on the text reaches the card and closes it. Plain text
// keeps names from being read as markup, and the pixel size is set on the font that
// hud_font::apply left, not on a fresh one.
QLabel* card_label(int pixel_size, const QString& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    hud_font::apply(label);
    QFont font = label->font();
    font.setPixelSize(pixel_size);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(colour));
    return label;
}

}  // namespace

breakthrough_compare::breakthrough_compare(QWidget* parent) : QFrame(parent)
{
    setObjectName("BreakthroughCompare");
    setAttribute(Qt::WA_AcceptTouchEvents);
    setStyleSheet(
        QStringLiteral("QFrame#BreakthroughCompare { background-color: rgba(31, 20, 8, 235);"
                       " border: 2px solid #e8c066; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 14, 22, 14);
    column->setSpacing(8);
    _title = card_label(26, "#ffe08a", this);
    _title->setObjectName("CompareTitle");
    _body = card_label(21, QColor::fromRgbF(1.0f, 0.95f, 0.85f).name(), this);
    _body->setObjectName("CompareBody");
    _gift = new QPushButton(QStringLiteral("领取突破礼"), this);
    _gift->setObjectName("GiftButton");
    _gift->setMinimumSize(200, 52);
    _gift->setFocusPolicy(Qt::NoFocus);
    hud_font::apply(_gift);
    QFont gift_font = _gift->font();
    gift_font.setPixelSize(22);
    _gift->setFont(gift_font);
    _gift->setStyleSheet(QStringLiteral(
        "QPushButton { color: #fff3d6; background-color: rgba(140, 110, 51, 0.95); border: 1px solid rgba(242, 217, "
        "153, 0.8);"
        " border-radius: 10px; padding: 0 12px; } QPushButton:pressed { background-color: rgba(107, 82, 38, 1); }"));
    column->addWidget(_title);
    column->addWidget(_body);
    column->addWidget(_gift, 0, Qt::AlignHCenter);
    connect(_gift, &QPushButton::clicked, this, [this] {
        // _stage is the one given to the latest present; the signal goes out before the card
        // hides.
        Q_EMIT gift_requested(_stage);
        close();
    });
    hide();
}

// Values are compared after rounding, so 99.6 to 100.4 gives no line, while 120 to 150 gives "120
// → 150（+30）". A fall brings its own minus sign, which is why only a rise gets a sign added.
QStringList breakthrough_compare::compare_lines(const QJsonObject& before, const QJsonObject& after, qint64 points)
{
    QStringList lines;
    for (const auto& [key, label] : ROWS) {
        const qint64 was = checked_number::rounded(json::number(before, key));
        const qint64 now = checked_number::rounded(json::number(after, key));
        if (was == now) {
            continue;
        }
        const qint64 change = checked_number::sub(now, was);
        lines << QStringLiteral("%1 %2 → %3（%4%5）")
                     .arg(label, QString::number(was), QString::number(now),
                          change > 0 ? QStringLiteral("+") : QString(), QString::number(change));
    }
    if (points > 0) {
        lines << QStringLiteral("技能点 +%1").arg(points);
    }
    return lines;
}

void breakthrough_compare::present(const QString& stage_name, qint64 stage, const QJsonObject& before,
                                   const QJsonObject& after, qint64 points, bool has_gift)
{
    _stage = stage;
    _time = 0.0;
    _title->setText(QStringLiteral("境界提升 · ") + stage_name);
    const QStringList lines = compare_lines(before, after, points);
    _body->setText(lines.isEmpty() ? QStringLiteral("根基更加稳固") : lines.join("\n"));
    _gift->setVisible(has_gift);
    // The clock stays connected when present is called on an open card; connecting again would
    // make its time run double.
    if (!_frames) {
        _frames = connect(&FrameClock::instance(), &FrameClock::frame, this, &breakthrough_compare::_on_frame);
    }
    show();
    raise();
    _place();
}

// The layout is activated first so that adjustSize works from the new text and gift button, and
// the position is computed last from the resulting size. In a 1280 by 720 area a 400 px wide card
// goes to x = 440, y = 374. Without a parent or an active window the card's own size stands in for
// the area.
void breakthrough_compare::_place()
{
    layout()->activate();
    adjustSize();
    const QWidget* holder = parentWidget();
    const QSize area = holder != nullptr                         ? holder->size()
                       : QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->size()
                                                                 : size();
    move((area.width() - width()) / 2, static_cast<int>(area.height() * TOP_FRACTION));
}

// Hides QWidget::close, which is not virtual: a call through a QWidget pointer runs Qt's version
// and leaves the clock connected until the timeout.
void breakthrough_compare::close()
{
    disconnect(_frames);
    _frames = {};
    hide();
}

QString breakthrough_compare::title_text() const
{
    return _title->text();
}

QString breakthrough_compare::body_text() const
{
    return _body->text();
}

bool breakthrough_compare::gift_visible() const
{
    // isVisibleTo tells whether the button would show with the card, so the answer holds while the
    // card itself is hidden.
    return _gift->isVisibleTo(this);
}

void breakthrough_compare::_on_frame(double dt_seconds)
{
    _time += dt_seconds;
    if (_time >= SECONDS) {
        close();
    }
}

void breakthrough_compare::mousePressEvent(QMouseEvent* event)
{
    // A press on the card (the gift button takes its own) is the card's: it closes it.
    event->accept();
    close();
}

bool breakthrough_compare::event(QEvent* event)
{
    if (event->type() == QEvent::TouchBegin) {
        // A touch on the gift button is left to become the button's press.
        const auto* touch = static_cast<QTouchEvent*>(event);
        // Both the touch position and the button's geometry are in the card's coordinates, so they
        // compare directly.
        if (!touch->points().isEmpty() && _gift->isVisible() &&
            _gift->geometry().contains(touch->points().first().position().toPoint())) {
            event->ignore();
            return false;
        }
        // An accepted touch is not turned into a mouse press by Qt, so the same tap cannot also
        // press what lies beneath the card once it is hidden.
        event->accept();
        close();
        return true;
    }
    return QFrame::event(event);
}
