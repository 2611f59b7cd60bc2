/*
 * Copies the player state held by the screen into the screen's own widgets and into the landscape
 * HUD, so that both show the same values. The start-up fill covers identity, money and avatar; the
 * full refresh repeats those and adds mail, activities and quests. Captions and counts come from
 * the static rules class, and no copy of the player state is kept here. The update-notice button
 * is a separate strand: its store signals a change and the badge is redrawn from it. The badge
 * refresh needs the button and its mark to have been built first.
 */
#include "main_game/main_game_header.h"

#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "features/activities/reward_dots.h"
#include "features/notices/update_notices.h"
#include "hud/header_avatar.h"
#include "main_game/main_game_header_rules.h"
#include "main_game/main_game_screen.h"
#include "ui/kit/notice_icon.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/text/elided_label.h"
#include "ui/text/game_outlined_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using rules = main_game_header_rules;

// The screen is also the QObject parent, so this object is deleted with it. The clock is held by
// reference and must outlive this object.
main_game_header::main_game_header(main_game_screen* screen, FrameClock& clock)
    : QObject(screen), _screen(screen), _clock(clock)
{
}

// Runs once, after the mail button sits in a box layout, because the new button is inserted into
// that same row. A second call would add another store and another button.
void main_game_header::build_update_notices()
{
    _notices = new update_notices(_screen, &_clock);
    _notices->setObjectName("UpdateNotices");
    QPushButton* mail = _screen->elements().mail_button;
    _notice_button = new QPushButton(mail->parentWidget());
    _notice_button->setObjectName("UpdateButton");
    _notice_button->setFlat(true);
    _notice_button->setFocusPolicy(Qt::NoFocus);
    _notice_button->setMinimumSize(NOTICE_BUTTON_SIDE, NOTICE_BUTTON_SIDE);
    _notice_button->setStyleSheet("QPushButton { background: transparent; border: none; padding: 0; }");
    _notice_button->setToolTip(NOTICE_HOVER);
    notice_icon::apply(_notice_button, NOTICE_ICON_WIDTH);
    auto* row = qobject_cast<QBoxLayout*>(mail->parentWidget()->layout());
    // Inserting at the mail button's own index puts the notice button directly before it.
    row->insertWidget(row->indexOf(mail), _notice_button, 0, Qt::AlignVCenter);
    auto* mark = new GameOutlinedLabel(_notice_button);
    mark->setObjectName("UpdateUnread");
    mark->setText(UNREAD_MARK);
    mark->set_pixel_size(MARK_SIZE);
    mark->set_colors(QColor::fromRgbF(0.85f, 0.32f, 0.24f), QColor::fromRgbF(0.15f, 0.18f, 0.16f), MARK_OUTLINE);
    // Clicks that land on the mark must reach the button beneath it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The width read for the position below is only right once the label has been sized to its
    // text.
    mark->adjustSize();
    // Centres the mark 18 pixels in from the right edge: 64 - 18 = 46, so a mark 20 wide starts at
    // 36 and spans 36 to 56.
    mark->move(NOTICE_BUTTON_SIDE - MARK_RIGHT - mark->width() / 2, MARK_TOP);
    mark->hide();
    _notice_unread = mark;
    connect(_notice_button, &QPushButton::clicked, this, &main_game_header::notices_requested);
    // The signal reports later changes only, so the direct call after it sets the starting state.
    connect(_notices, &update_notices::changed, this, &main_game_header::refresh_notice_badge);
    refresh_notice_badge();
}

void main_game_header::refresh_notice_badge()
{
    // The store is held by a QPointer, so once it is destroyed the badge simply reads as having
    // nothing new.
    const bool unread = _notices && _notices->unread();
    _notice_unread->setVisible(unread);
    _notice_button->setToolTip(unread ? NOTICE_HOVER_UNREAD : NOTICE_HOVER);
    _screen->landscape_hud()->set_notice_unread(unread);
}

void main_game_header::refresh_avatar()
{
    const GamePlayerState& state = *_screen->state();
    header_avatar::apply(_screen->elements().avatar_button, state.skills().profession(), state.appearance_id,
                         state.realm);
}

// Later entries load the character from the snapshot, so they start with the new appearance.
void main_game_header::on_appearance_changed()
{
    // Without a session there is no snapshot to update, and only the avatar is redrawn.
    if (GameClientSession* session = _screen->session()) {
        session->character_snapshot.insert("appearance_id", _screen->state()->appearance_id);
    }
    refresh_avatar();
}

void main_game_header::fill()
{
    _refresh_identity();
    _refresh_wallet();
    refresh_avatar();
}

void main_game_header::refresh_game()
{
    const GamePlayerState& state = *_screen->state();
    landscape_hud_shell* hud = _screen->landscape_hud();
    refresh_avatar();
    _refresh_identity();
    // Counted once and used for the mark, the HUD and the tooltip, so the three agree. At zero the
    // mark is hidden, but the tooltip still states the count.
    const int unread = rules::unread_mail(state.game.array("mail"));
    const main_game_elements& made = _screen->elements();
    made.mail_unread->setVisible(unread > 0);
    hud->set_mail_unread(unread);
    const bool welfare = reward_dots::welfare(state.game);
    reward_dots::set_dot(made.tabs[main_game_elements::tab_of("activities")], welfare);
    hud->set_activities_unread(welfare);
    made.mail_button->setToolTip(QString(rules::MAIL_HOVER).arg(unread));
    hud->update_quest(state.game.array("quests"));
    _refresh_wallet();
    _refresh_quest_panel();
}

void main_game_header::_refresh_identity()
{
    const GamePlayerState& state = *_screen->state();
    _screen->elements().character_name->set_full_text(state.character_name);
    // A missing `titles` list turns into an empty array, and the caption then falls back to the
    // title text.
    _screen->elements().character_title->set_full_text(rules::title_caption(
        state.game.value("title").toString(), state.game.object("achievements").value("titles").toArray()));
}

// Labels and HUD get the compact caption while the tooltips keep the exact amount: 12345 coin
// shows as 1.2万, with 12345 in the tooltip.
void main_game_header::_refresh_wallet()
{
    const GamePlayerState& state = *_screen->state();
    const qint64 coin = checked_number::whole_of(state.currencies.value("coin"));
    const qint64 spirit = checked_number::whole_of(state.currencies.value("spirit"));
    _screen->landscape_hud()->update_wallet(rules::wallet_caption(coin), rules::wallet_caption(spirit));
    QLabel* coins = _screen->elements().coins;
    coins->setText(rules::wallet_caption(coin));
    coins->setToolTip(QString("银两 %1").arg(coin));
    QLabel* gems = _screen->elements().gems;
    gems->setText(rules::wallet_caption(spirit));
    gems->setToolTip(QString("灵石 %1").arg(spirit));
}

// Fills the screen's own panel only; the HUD receives the quest list itself in refresh_game().
void main_game_header::_refresh_quest_panel()
{
    const rules::QuestPanel panel = rules::quest_panel(_screen->state()->game.array("quests"));
    const main_game_elements& made = _screen->elements();
    made.quest_title->set_full_text(panel.title);
    made.quest_description->setText(panel.description);
    made.quest_button->setText(panel.button);
}
