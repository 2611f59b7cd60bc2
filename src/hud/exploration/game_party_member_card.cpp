/*
 * Shows one party member from a JSON record and keeps the texts fitted to the card's width. The
 * constructor builds the child widgets once, and apply_member then fills them from each new
 * record. It stores the full name and status strings, from which _elide cuts the visible label
 * texts, both after a new record and after a resize. The static functions work from the record
 * alone, so they need no card.
 */
#include "hud/exploration/game_party_member_card.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/tint_effect.h"
#include "world/actors/combat_identity.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <cmath>

namespace {

// A record without the flag counts as online, so only an explicit false dims the card or changes
// its status.
bool online(const QJsonObject& m)
{
    return json::boolean(m, "online", true);
}
bool away(const QJsonObject& m)
{
    return json::boolean(m, "afk");
}

// Labels let the mouse through so that a press on the text lands on the button beneath. Plain text
// keeps markup in a player's name from being interpreted.
QLabel* text_label(int pixels, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

GamePartyMemberCard::GamePartyMemberCard(bool compact, QWidget* parent) : QPushButton(parent), _compact(compact)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(
        "QPushButton { background: transparent; border: none; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 15); }"
        "QPushButton:pressed, QPushButton:focus { background: transparent; }"
        "QLabel { color: #ece4cf; background: transparent; }");
    _build();
    // A graphics effect applies to the button with all its children, so one tint covers portrait,
    // texts and bar. The widget takes ownership of the effect.
    _tint = new tint_effect(this);
    setGraphicsEffect(_tint);
}

void GamePartyMemberCard::_build()
{
    const int margin = _compact ? 2 : 6;
    const int avatar_side = _compact ? 24 : 32;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(3);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* frame = new QWidget(this);
    frame->setFixedSize(avatar_side, avatar_side);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QStackedLayout(frame);
    // The default mode shows only the current page. With StackAll both children can be visible,
    // and apply_member shows or hides the placeholder by itself.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    _avatar = new GamePictureView(frame);
    _placeholder = text_label(17, frame);
    _placeholder->setAlignment(Qt::AlignCenter);
    _placeholder->setText(QStringLiteral("人"));
    stack->addWidget(_avatar);
    stack->addWidget(_placeholder);
    _name = text_label(17, this);
    _name->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // With the width ignored, a long name neither widens the card nor raises its minimum width;
    // the label takes the room left over and _elide cuts the text to it.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(frame);
    header->addWidget(_name, 1);
    column->addLayout(header);
    _status = text_label(15, this);
    _status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A hidden widget takes no room in the layout, which is what lets the compact form be lower.
    // Its text is still kept up to date.
    _status->setVisible(!_compact);
    column->addWidget(_status);
    _health = new QProgressBar(this);
    _health->setRange(0, 100);
    _health->setValue(0);
    _health->setTextVisible(false);
    _health->setFixedHeight(8);
    _health->setAttribute(Qt::WA_TransparentForMouseEvents);
    _health->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: rgba(18, 23, 20, 178); }"
                                          "QProgressBar::chunk { background: %1; }")
                               .arg(QColor(combat_identity::PARTY_HEALTH).name()));
    column->addWidget(_health);
    setMinimumWidth(MIN_WIDTH);
}

void GamePartyMemberCard::apply_member(const QJsonObject& member)
{
    _member_id = json::text(member, "id");
    // The mark and the realm become part of the stored name, so they are cut along with it when
    // room is short; the realm at the end goes first.
    _name_text = (json::boolean(member, "leader") ? QStringLiteral("◆ ") : QString()) + json::text(member, "name");
    const QString realm = json::text(member, "realm");
    if (!realm.isEmpty()) {
        _name_text += "  " + realm;
    }
    _status_text = QStringLiteral("%1 · %2").arg(status_text(member), health_percent(member));
    const QString portrait_path = json::text(member, "portrait");
    QPixmap portrait = portrait_path.isEmpty() ? QPixmap() : GameProfessionArt::cached(portrait_path);
    // True both when the record names no picture and when the named one did not load.
    if (portrait.isNull()) {
        portrait = GameProfessionArt::entity_avatar(member);
    }
    _avatar->set_picture(portrait);
    _placeholder->setVisible(portrait.isNull());
    const double max_hp = json::number(member, "max_hp");
    // The bar runs from 0 to 100, so the ratio is scaled to a percentage: 45 of 60 health sets it
    // to 75.
    _health->setValue(checked_number::rounded<int>(checked_number::ratio(json::number(member, "hp"), max_hp) * 100.0));
    _tint->set_tint(tint_for(member));
    setToolTip(describe_member(member));
    _elide();
    // minimumSizeHint depends on the layout's contents, so the parent layout is told to ask again.
    updateGeometry();
}

// The order of the tests is the priority, and the first match wins: a leader on another map reads
// "异图", not "队长". Being offline comes before everything else. Zero health counts as fallen only
// with a positive maximum, so a member whose maximum is unknown is not shown as down.
QString GamePartyMemberCard::status_text(const QJsonObject& member)
{
    if (!online(member)) {
        return away(member) ? QStringLiteral("挂机中") : QStringLiteral("离线");
    }
    if (json::boolean(member, "background")) return QStringLiteral("后台");
    if (json::number(member, "max_hp") > 0 && json::number(member, "hp") <= 0) return QStringLiteral("倒地");
    if (!json::boolean(member, "same_map", true)) return QStringLiteral("异图");
    if (json::boolean(member, "following")) return QStringLiteral("跟随中");
    if (json::boolean(member, "leader")) return QStringLiteral("队长");
    return QStringLiteral("在线");
}

QString GamePartyMemberCard::health_percent(const QJsonObject& member)
{
    const double max_hp = json::number(member, "max_hp");
    // The dash also keeps the division below from meeting a zero maximum. With 30 of 120 health
    // the result is "25%".
    if (max_hp <= 0) {
        return QStringLiteral("—");
    }
    return QStringLiteral("%1%").arg(checked_number::rounded(json::number(member, "hp") * 100.0 / max_hp));
}

QString GamePartyMemberCard::describe_member(const QJsonObject& member)
{
    const qint64 max_hp = json::integer(member, "max_hp");
    const QString health = max_hp > 0 ? QStringLiteral("%1 / %2").arg(QString::number(json::integer(member, "hp")),
                                                                      QString::number(max_hp))
                                      : QStringLiteral("未知");
    QString text = QStringLiteral("姓名：%1\n境界：%2\n生命：%3\n状态：%4")
                       .arg(json::text(member, "name", QStringLiteral("队伍成员")),
                            json::text(member, "realm", QStringLiteral("—")), health, status_text(member));
    if (json::boolean(member, "background")) {
        text += QStringLiteral("\n切到后台中，仍在队伍内，消息会在回来后补收。");
    } else if (!online(member) && away(member)) {
        text += QStringLiteral("\n离线挂机中，角色仍在战斗。");
    } else if (!online(member)) {
        text += QStringLiteral("\n离线成员保留15分钟，期间重连会回到队伍。");
    }
    // Added apart from the status, so the leader can still be recognised here when status_text
    // returned a more pressing word.
    if (json::boolean(member, "leader")) {
        text += QStringLiteral("\n队伍身份：队长");
    }
    return text;
}

// Grey levels step down from white when online, through 0.8 for an offline member left fighting,
// to 0.6 for one simply offline. The afk flag of an online member changes nothing here.
QColor GamePartyMemberCard::tint_for(const QJsonObject& member)
{
    if (online(member)) {
        return Qt::white;
    }
    return QColor::fromRgbF(away(member) ? 0.8f : 0.6f, away(member) ? 0.8f : 0.6f, away(member) ? 0.8f : 0.6f);
}

bool GamePartyMemberCard::status_shown() const
{
    // isHidden asks about the label's own flag. isVisible would also be false whenever the card or
    // a parent is not shown.
    return !_status->isHidden();
}

bool GamePartyMemberCard::placeholder_shown() const
{
    return !_placeholder->isHidden();
}

int GamePartyMemberCard::health_value() const
{
    return _health->value();
}

QColor GamePartyMemberCard::tint() const
{
    return _tint->tint();
}

// The constants are floors, and larger contents win. In the compact form a header of 24, spacing
// of 3, bar of 8 and margins of 4 make 39, so COMPACT_HEIGHT (44) applies.
QSize GamePartyMemberCard::minimumSizeHint() const
{
    const QSize needed = layout()->minimumSize();
    return {std::max(MIN_WIDTH, needed.width()), std::max(_compact ? COMPACT_HEIGHT : FULL_HEIGHT, needed.height())};
}

void GamePartyMemberCard::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    _elide();
}

// Cuts from the stored full strings, never from the label's present text, so a card that grows
// wider gets its lost letters back.
void GamePartyMemberCard::_elide()
{
    _name->setText(_name->fontMetrics().elidedText(_name_text, Qt::ElideRight, std::max(0, _name->width())));
    _status->setText(_status->fontMetrics().elidedText(_status_text, Qt::ElideRight, std::max(0, _status->width())));
}
