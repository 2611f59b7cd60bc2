/*
 * Builds one standing into a finished row in the constructor: place, avatar, name over realm, and
 * value, from left to right. The text labels let mouse events through, so a tap on them reaches
 * the row's own press and release handlers, which together raise chosen. Nothing is redrawn from
 * new data later; a changed standing needs a new row.
 */
#include "features/leaderboards/leaderboard_row.h"

#include "core/code_points.h"
#include "core/json_helpers.h"
#include "features/leaderboards/leaderboard_texts.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/text/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QLabel* line(const QString& text, int size, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Names arrive as data, so plain text keeps a name holding "<b>" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(color));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    label->setToolTip(text);
    label->setText(text);
    return label;
}

// Name and realm stay on one line each; long ones end in an ellipsis at the width they get.
QLabel* elided(const QString& text, int size, const QString& color, QWidget* parent)
{
    auto* label = new elided_label(parent);
    label->setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(color));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    label->set_full_text(text);
    return label;
}

// The result has no leading "#"; line() puts it in front when it writes the style sheet.
QString place_color(qint64 rank)
{
    switch (rank) {
        case 1:
            return QStringLiteral("e4c079");
        case 2:
            return QStringLiteral("c4d3dc");
        case 3:
            return QStringLiteral("cda689");
        default:
            return QStringLiteral("eadfc6");
    }
}

}  // namespace

leaderboard_row::leaderboard_row(const QJsonObject& row, const QString& category, bool own, bool compact,
                                 QWidget* parent)
    : QFrame(parent), _row(row), _own(own)
{
    setObjectName(own ? "OwnLeaderboardRow" : "LeaderboardRow");
    // The selector is built from the object name, so the name has to be set first. Selecting by
    // name also keeps the background and radius off the child widgets.
    setStyleSheet(QStringLiteral("#%1 { background: #%2; border-radius: 8px; }")
                      .arg(objectName(), own ? QStringLiteral("35433e") : QStringLiteral("242827")));
    const int shrink = compact ? 2 : 0;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(compact ? 8 : 12);
    const qint64 rank = json::integer(row, "rank");
    QLabel* place = line(QString::number(rank), 24 - shrink, place_color(rank), this);
    place->setObjectName("Place");
    place->setMinimumWidth(compact ? 36 : 48);
    place->setAlignment(Qt::AlignCenter);
    layout->addWidget(place);
    // The avatar lookup gets a copy, so row() still returns the standing as it was delivered. An
    // appearance_id already present wins over appearance.
    QJsonObject look = row;
    if (!look.contains("appearance_id") && look.contains("appearance")) {
        look.insert("appearance_id", look.value("appearance"));
    }
    const int side = compact ? COMPACT_AVATAR : AVATAR;
    const QPixmap picture = GameProfessionArt::entity_avatar(look);
    QWidget* avatar = nullptr;
    if (picture.isNull()) {
        // No art yet: the first character of the name on a round token.
        QLabel* token = line(code_points::left(json::text(row, "name"), 1), side / 2, QStringLiteral("f3e3bd"), this);
        token->setAlignment(Qt::AlignCenter);
        // This replaces the whole sheet set by line(), hence the repeated text colour. A radius of
        // half the side makes the square a circle: 23 for 46 pixels, 17 for the compact 34.
        token->setStyleSheet(QStringLiteral("color: #f3e3bd; background: #4a4234; border: 1px solid #a8874f;"
                                            " border-radius: %1px;")
                                 .arg(side / 2));
        avatar = token;
    } else {
        avatar = GameProfessionArt::image(picture, QSize(side, side));
        avatar->setParent(this);
    }
    avatar->setObjectName("Avatar");
    avatar->setFixedSize(side, side);
    layout->addWidget(avatar);
    auto* names = new QWidget(this);
    auto* column = new QVBoxLayout(names);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QString name = json::text(row, "name");
    if (own) {
        name += QStringLiteral(" · 我");
    }
    QString realm = json::text(row, "realm");
    if (json::boolean(row, "bot")) {
        realm += QStringLiteral(" · 人机");
    }
    column->addWidget(elided(name, 21 - shrink, QStringLiteral("f3e3bd"), names));
    column->addWidget(elided(realm, 17 - shrink, QStringLiteral("b8b09a"), names));
    // Only the names stretch, so spare width goes to them and a long name is shortened before it
    // can push the value out.
    layout->addWidget(names, 1);
    QLabel* value = line(leaderboard_texts::value_text(category, row), 21 - shrink, QStringLiteral("f0cd78"), this);
    value->setObjectName("Value");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Overrides the tooltip from line(), which would repeat the shortened number: a value of 12345
    // reads 1.23万 in the row.
    value->setToolTip(json::text(row, "display", QStringLiteral("—")));
    layout->addWidget(value);
}

void leaderboard_row::mousePressEvent(QMouseEvent* event)
{
    _pressed = event->button() == Qt::LeftButton;
    // Accepting the press keeps it from the parent widgets and makes this row receive the matching
    // release, even when that happens outside it.
    event->accept();
}

void leaderboard_row::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row, or of a button other than the left, ends the press without a tap.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    event->accept();
    if (tapped) {
        // Raised last, after the press is cleared, so no member is touched once the connected
        // slots have run.
        Q_EMIT chosen();
    }
}
