/*
 * Lays out an offer's text over two equally stretched buttons, relays their clicks as signals, and
 * drives a tick function supplied by the caller, which may rewrite the text or close the popup
 * around it. Each beat books the next one itself, so the chain ends as soon as one beat declines
 * to do so.
 */
#include "features/social/social_offer_popup.h"

#include "features/social/social_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

social_offer_popup::social_offer_popup(const QString& accept_caption, const QString& decline_caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("SocialOfferPopup");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    _text = social_style::label(this, {}, 20);
    _text->setObjectName("OfferText");
    _text->setMinimumWidth(360);
    column->addWidget(_text);
    auto* buttons = new QHBoxLayout;
    _accept = social_style::button(this, accept_caption, BUTTON_HEIGHT);
    _accept->setObjectName("OfferAccept");
    _decline = social_style::button(this, decline_caption, BUTTON_HEIGHT);
    _decline->setObjectName("OfferDecline");
    connect(_accept, &QPushButton::clicked, this, &social_offer_popup::accepted);
    connect(_decline, &QPushButton::clicked, this, &social_offer_popup::declined);
    buttons->addWidget(_accept, 1);
    buttons->addWidget(_decline, 1);
    column->addLayout(buttons);
}

void social_offer_popup::start(std::function<void(social_offer_popup*)> tick)
{
    _tick = std::move(tick);
    _beat();
}

void social_offer_popup::_beat()
{
    // Lets the check below notice that the tick destroyed this object outright, before isHidden()
    // or _timer is touched. A popup that is alive but hidden ends the chain as well.
    QPointer<social_offer_popup> self(this);
    if (_tick) _tick(this);
    // The tick may close the popup, which frees this content later: stop beating then.
    if (self && !isHidden()) {
        _timer.after(TICK_MS, [this] { _beat(); });
    }
}
