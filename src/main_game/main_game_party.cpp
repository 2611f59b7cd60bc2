/*
 * Keeps the party panel in step with the player model and passes its button presses on. After
 * start() has wired it, each party_changed runs refresh_party, which reads the member list once
 * and hands that same list to the HUD, the world view, the travel row, the cards and the captions.
 * Presses go the other way: travel commands leave through the model's social_requested signal, and
 * dialogs open through the social presenter. A travel press does not alter the buttons itself;
 * they follow the model at the next refresh.
 */
#include "main_game/main_game_party.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/exploration/game_party_member_card.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_layout.h"
#include "main_game/main_game_party_rules.h"
#include "main_game/main_game_screen.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/scaled_widget_host.h"
#include "world/game_world_presenter.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace rules = main_game_party_rules;

namespace {

constexpr int TRAVEL_SPACING = 6;
constexpr QSize TRAVEL_BUTTON{58, 32};
constexpr int TRAVEL_FONT = 14;

// The id as text is the key of _party_cards as well as the test for who is still present, so both
// sides must use this one conversion.
QString member_id(const QJsonValue& member)
{
    return json::to_text(member.toObject().value("id"));
}

}  // namespace

main_game_party::main_game_party(main_game_screen* screen) : QObject(screen), _screen(screen) {}

// Call once, before the first refresh_party: that method uses the travel row without a null check,
// and a second call would add another row and double the connections. Nothing is filled in here;
// the panel waits for a refresh.
void main_game_party::start()
{
    _build_party_travel_actions();
    connect(_screen->_elements.quest_tab, &QPushButton::clicked, this, [this] { select_progress_page(false); });
    connect(_screen->_elements.team_tab, &QPushButton::clicked, this, [this] { select_progress_page(true); });
    connect(_screen->_elements.team_manage_button, &QPushButton::clicked, this, &main_game_party::show_team);
    for (QPushButton* button : {_screen->_elements.create_team_button, _screen->_elements.find_team_button}) {
        // The text on the button at the time of the press is what names the action, so changing a
        // caption changes what the presenter receives.
        connect(button, &QPushButton::clicked, this, [this, button] { show_team_action(button->text()); });
    }
    connect(_screen->_state.get(), &GamePlayerState::party_changed, this, &main_game_party::refresh_party);
}

// "跟随" then "召集" at the end of a row under the status line.
void main_game_party::_build_party_travel_actions()
{
    QWidget* team = _screen->_elements.team_page;
    _travel_row = main_game_layout::named("PartyTravelRow", team);
    auto* row = new QHBoxLayout(_travel_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TRAVEL_SPACING);
    row->addStretch(1);
    // Each entry pairs the address of a member pointer with the button's object name and caption,
    // so one loop builds both buttons and stores them.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> made[] = {
        {&_follow, {"PartyFollowButton", rules::FOLLOW}}, {&_summon, {"PartySummonButton", rules::SUMMON}}};
    for (const auto& [slot, names] : made) {
        QPushButton* button = main_game_layout::button(names.first, names.second, _travel_row, TRAVEL_FONT);
        // setStyleSheet replaces the whole sheet, so the disabled look is appended to what the
        // button already has.
        button->setStyleSheet(button->styleSheet() + main_game_layout::DISABLED_LOOK);
        button->setMinimumSize(TRAVEL_BUTTON);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        row->addWidget(button);
        *slot = button;
    }
    _summon->setToolTip(rules::SUMMON_HOVER);
    connect(_follow, &QPushButton::clicked, this, [this] { party_travel_action("party_follow"); });
    connect(_summon, &QPushButton::clicked, this, [this] { party_travel_action("party_summon"); });
    // Index 1 puts the row right after the layout's first item. The team page must have a box
    // layout, or the cast yields null.
    qobject_cast<QBoxLayout*>(team->layout())->insertWidget(1, _travel_row);
}

void main_game_party::select_progress_page(bool party)
{
    if (_screen->_can_interact()) {
        _screen->_elements.progress_pages->setCurrentWidget(party ? _screen->_elements.team_page
                                                                  : _screen->_elements.quest_page);
    }
    // A refused press must not leave its tab lit over the other page.
    const bool showing_team = _screen->_elements.team_page->isVisibleTo(_screen->_elements.progress_pages);
    // The tabs are lit from the page really showing, not from the argument. With the quest page up
    // and the gate closed, a press on the party tab gives showing_team false, so the quest tab is
    // lit again and the party tab goes dark. isVisibleTo asks relative to the stack, so the answer
    // holds even while the whole panel is hidden.
    for (const auto& [tab, lit] : {std::pair{_screen->_elements.quest_tab, !showing_team},
                                   std::pair{_screen->_elements.team_tab, showing_team}}) {
        // setChecked would emit toggled; blocking it keeps this correction from looking like
        // another choice of tab.
        const QSignalBlocker quiet(tab);
        tab->setChecked(lit);
    }
}

// The landscape HUD, the combat HUD and the dialogs may be absent and are checked; the world
// presenter is not, so it must exist before the first refresh.
void main_game_party::refresh_party()
{
    GamePlayerState& state = *_screen->_state;
    const QJsonArray members = state.get_party_members();
    const bool in_party = !members.isEmpty();
    landscape_hud_shell* hud = _screen->_exploration;
    if (hud) {
        // The HUD lists the companions without the own character, while the world view below gets
        // the full list.
        hud->update_party(rules::others(members, state.character_id));
    }
    _refresh_travel_row(members);
    _screen->_presenter->set_party_members(members);
    if (_screen->_combat_hud) {
        _screen->_combat_hud->own_frame()->party_member = in_party;
    }
    if (hud) {
        hud->set_party_status(in_party);
    }
    // Departed cards go first, so the positions _place_cards compares count no card of a member
    // who left. The focus wiring comes after both steps, when the set of cards is final.
    _drop_departed(members);
    _place_cards(members);
    _refresh_captions(members);
    // Cards came and went: the arrow keys walk the cards as they stand now.
    if (_screen->_dialogs) {
        _screen->_dialogs->focus()->wire();
    }
}

void main_game_party::_refresh_travel_row(const QJsonArray& members)
{
    const GamePlayerState& state = *_screen->_state;
    const bool leader = state.is_party_leader();
    _travel_row->setVisible(!members.isEmpty());
    _follow->setEnabled(!leader);
    _follow->setText(rules::follow_caption(state.party_following));
    _follow->setToolTip(rules::follow_hover(state.party_following, state.party_follow_waiting));
    // Summoning takes a leader and at least one companion. In a party of two the leader has follow
    // disabled and summon enabled, the other member the reverse; a leader alone in the party has
    // both disabled. The count is tested here only, as travel_command knows just whether there is
    // a party.
    _summon->setEnabled(leader && members.size() >= 2);
}

// A card whose member left goes; when it held the keyboard focus, the party tab takes it.
void main_game_party::_drop_departed(const QJsonArray& members)
{
    QSet<QString> present;
    for (const QJsonValue& member : members) {
        present.insert(member_id(member));
    }
    for (auto card = _party_cards.begin(); card != _party_cards.end();) {
        if (present.contains(card.key())) {
            ++card;
            continue;
        }
        // The focus may sit on the card or on a control inside it. It has to move before the
        // delete, while the card can still be asked.
        if (card.value()->hasFocus() || card.value()->isAncestorOf(scaled_widget_host::focused_control(_screen))) {
            _screen->_elements.team_tab->setFocus();
        }
        // Deleted at once and not with deleteLater, so the card has left the layout before
        // _place_cards looks up indexes there. erase returns the next entry, which is why the loop
        // header does not advance.
        delete card.value();
        card = _party_cards.erase(card);
    }
}

// Cards stay and are refilled while their member stays: only joining members make one.
void main_game_party::_place_cards(const QJsonArray& members)
{
    QWidget* list = _screen->_elements.party_members;
    auto* rows = qobject_cast<QBoxLayout*>(list->layout());
    int position = 0;
    for (const QJsonValue& value : members) {
        const QString id = member_id(value);
        // value() gives nullptr for an id without a card, which marks a joining member.
        GamePartyMemberCard* card = _party_cards.value(id);
        if (!card) {
            card = new GamePartyMemberCard(true, list);
            card->setObjectName("PartyMemberCard");
            // The id is captured by value because the member array is gone by the time the card is
            // clicked.
            connect(card, &QPushButton::clicked, this, [this, id] { show_party_member(id); });
            _party_cards.insert(id, card);
        }
        card->apply_member(value.toObject());
        // A new card has index -1 and so is always inserted. If the rows stand A, B, C and the
        // members come as B, A, C, only B moves: it goes to 0, which leaves A at 1 and C at 2.
        // Anything else in the layout ends up behind the cards.
        if (rows->indexOf(card) != position) {
            rows->removeWidget(card);
            rows->insertWidget(position, card);
        }
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
        ++position;
    }
}

void main_game_party::_refresh_captions(const QJsonArray& members)
{
    const GamePlayerState& state = *_screen->_state;
    const bool in_party = !members.isEmpty();
    _screen->_elements.members_padding->setVisible(in_party);
    _screen->_elements.team_empty->setVisible(!in_party);
    _screen->_elements.team_manage_button->setVisible(true);
    _screen->_elements.team_status->setText(rules::status_text(int(members.size()), state.party_recruiting));
    _screen->_elements.team_tab->setText(rules::tab_caption(int(members.size())));
}

void main_game_party::party_travel_action(const QString& action)
{
    if (!_screen->_can_interact()) {
        return;
    }
    GamePlayerState& state = *_screen->_state;
    // The rules check party and leadership again on the current state, so a press that no longer
    // fits yields no command and nothing is emitted.
    const std::optional<QJsonObject> command = rules::travel_command(action, !state.get_party_members().isEmpty(),
                                                                     state.is_party_leader(), state.party_following);
    if (command) {
        Q_EMIT state.social_requested(*command);
    }
}

void main_game_party::show_team()
{
    // The guide is optional and speaks after the presenter has been asked for the dialog; the
    // social presenter is used unchecked here and in the methods below.
    _screen->_social->show_team();
    if (_screen->_guide) {
        _screen->_guide->explain("team");
    }
}

void main_game_party::show_team_action(const QString& caption)
{
    _screen->_social->show_team_action(caption);
}

void main_game_party::show_party_member(const QString& member_id)
{
    _screen->_social->show_party_member(member_id);
}

void main_game_party::social_action(const QJsonObject& command)
{
    _screen->_social->social_action(command);
}

QJsonArray main_game_party::nearby_party_players() const
{
    const GameWorldStream& stream = *_screen->_presenter->stream;
    // Both the stream's own id and the model's character id are passed, so the own role is left
    // out under either. The list is computed afresh on each call and does not follow later
    // movement.
    return rules::nearby_players(stream.entities(), stream.self_id(), _screen->_state->character_id);
}
