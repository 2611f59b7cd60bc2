/*
 * Builds the widget trees of two panels and hands their widgets out through the slots of the
 * main_game_elements passed in. Each panel function makes a framed container, lets tabbed() add
 * the tab row and an empty stack, then fills the stack in the same order as the tabs. No signal is
 * connected here, so a click on a tab checks the button but does not by itself turn the stack's
 * page. Qt's parent tree owns the widgets, so the pointers in the elements stay valid only while
 * the panel lives.
 */
#include "main_game/main_game_layout.h"

#include "ui/text/chat_text_view.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

// The game panels under the battle view: quest and team on the left, chat and system on the
// right, each a row of tab buttons over a stack of pages.

namespace {

QLabel* text(const QString& name, const QString& caption, QWidget* parent, int font_size, const char* color)
{
    auto* made = new QLabel(caption, parent);
    made->setObjectName(name);
    // Under Qt's default AutoText a string that looks like rich text would be rendered as markup;
    // plain text shows its tags as typed.
    made->setTextFormat(Qt::PlainText);  // quest texts and party names come from the server
    made->setWordWrap(true);
    elided_label::ignore_text_width(made);
    // One arg() call fills both place markers in a single pass: "#cfc3a6" and 18 give "color:
    // #cfc3a6; font-size: 18px".
    made->setStyleSheet(
        QString("color: %1; font-size: %2px; background: transparent;").arg(color, QString::number(font_size)));
    return made;
}

// The name is also the style sheet's id selector, which keeps the background and border on this
// widget; without the selector the children would inherit the rule and draw frames of their own.
QWidget* panel(const QString& name, QWidget* parent)
{
    QWidget* made = main_game_layout::named(name, parent);
    // Lets a container with no painting of its own show the style sheet's background and border.
    made->setAttribute(Qt::WA_StyledBackground);
    made->setStyleSheet(
        QString("#%1 { background: #1e1b25; border: 1px solid #3d3526; border-radius: 12px; }").arg(name));
    return made;
}

// The layout installs itself on the owner, which must not have one yet: Qt keeps the first layout
// and only warns about a second.
QBoxLayout* column(QWidget* owner, int margin, int spacing)
{
    auto* made = new QVBoxLayout(owner);
    made->setContentsMargins(margin, margin, margin, margin);
    made->setSpacing(spacing);
    return made;
}

// A button of the panels (a tab, a channel, a team action), kept in its slot of the elements.
struct tab_entry {
    const char* name;
    const char* caption;
    // Address of the elements member that receives the button; it is written without a null check.
    QPushButton** slot;
};

// Two checkable tab buttons over a stack; the first page shows.
QStackedWidget* tabbed(QWidget* owner, QBoxLayout* rows, const tab_entry (&tabs)[2], const QString& stack_name)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // A button group is exclusive by default, so checking one tab unchecks the other.
    auto* group = new QButtonGroup(owner);
    for (const auto& [name, caption, slot] : tabs) {
        QPushButton* tab = *slot = main_game_layout::button(name, caption, owner, 20);
        tab->setCheckable(true);
        tab->setMinimumHeight(48);
        group->addButton(tab);
        row->addWidget(tab, 1);
    }
    // The group lists buttons in the order they were added, so the first entry starts checked.
    // That matches the stack, where the first page added becomes the current one; callers must
    // therefore add pages in tab order.
    group->buttons().first()->setChecked(true);
    rows->addLayout(row);
    auto* stack = new QStackedWidget(owner);
    stack->setObjectName(stack_name);
    rows->addWidget(stack, 1);
    return stack;
}

// The type selector also matches classes derived from QTextBrowser, and it keeps the padding and
// colours off the log's scroll bars.
void dress_log(chat_text_view* log)
{
    log->setFrameShape(QFrame::NoFrame);
    log->setStyleSheet("QTextBrowser { color: #eadfc6; background: #15141b; border-radius: 8px; padding: 4px; }");
}

}  // namespace

QWidget* main_game_layout::_progress_panel(QWidget* parent, main_game_elements& elements)
{
    QWidget* progress = panel("ProgressPanel", parent);
    progress->setFixedWidth(PROGRESS_WIDTH);
    QBoxLayout* rows = column(progress, 10, 8);
    QStackedWidget* stack = elements.progress_pages =
        tabbed(progress, rows, {{"QuestTab", "任务", &elements.quest_tab}, {"TeamTab", "队伍", &elements.team_tab}},
               "ProgressPages");
    QWidget* quest = elements.quest_page = named("QuestPage", stack);
    QBoxLayout* quest_rows = column(quest, 4, 8);
    auto* title = new elided_label(quest);
    title->setObjectName("QuestTitle");
    elements.quest_title = title;
    title->setStyleSheet("color: #f3e6c4; font-size: 22px; background: transparent;");
    quest_rows->addWidget(title);
    // The description starts empty and takes the spare height, which holds the button at the
    // bottom of the page.
    quest_rows->addWidget(elements.quest_description = text("QuestDescription", QString(), quest, 18, "#cfc3a6"), 1);
    QPushButton* follow = elements.quest_button = button("QuestButton", "前往", quest, 20);
    follow->setMinimumHeight(56);
    quest_rows->addWidget(follow);
    // Quest goes in before team, matching the tab entries above.
    stack->addWidget(quest);
    stack->addWidget(_team_page(stack, elements));
    return progress;
}

// The status row, the two team actions and the member list share one column. The actions and the
// list are handed out as separate widgets, so either can be hidden without rebuilding the other.
QWidget* main_game_layout::_team_page(QWidget* parent, main_game_elements& elements)
{
    QWidget* team = elements.team_page = named("TeamPage", parent);
    QBoxLayout* rows = column(team, 4, 6);
    auto* status_row = new QHBoxLayout;
    status_row->addWidget(elements.team_status = text("TeamStatus", "未组队", team, 18, "#cfc3a6"), 1);
    QPushButton* manage = elements.team_manage_button = button("TeamManageButton", "管理", team, 18);
    manage->setMinimumHeight(44);
    status_row->addWidget(manage);
    rows->addLayout(status_row);
    QWidget* empty = elements.team_empty = named("TeamEmpty", team);
    auto* empty_row = new QHBoxLayout(empty);
    // A layout has style-dependent margins by default; zero keeps these buttons in line with the
    // rows above and below.
    empty_row->setContentsMargins(0, 0, 0, 0);
    const tab_entry actions[] = {{"CreateTeamButton", "创建队伍", &elements.create_team_button},
                                 {"FindTeamButton", "查找队伍", &elements.find_team_button}};
    for (const auto& [name, caption, slot] : actions) {
        QPushButton* action = *slot = button(name, caption, empty, 18);
        action->setMinimumHeight(48);
        empty_row->addWidget(action, 1);
    }
    rows->addWidget(empty);
    auto* scroll = new QScrollArea(team);
    scroll->setObjectName("PartyMembersScroll");
    elements.party_members_scroll = scroll;
    // The holder grows to fill the viewport, which gives the padding below the members some height
    // to take.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // setWidget() turns on the holder's automatic background fill, so the holder needs its own
    // transparent rule for the panel's colour to show through.
    scroll->setStyleSheet("QScrollArea, #PartyMembersHolder { background: transparent; }");
    QWidget* holder = named("PartyMembersHolder", scroll);
    QBoxLayout* holder_rows = column(holder, 0, 0);
    QWidget* members = elements.party_members = named("PartyMembers", holder);
    // The layout is left empty and the return value dropped, as it can be reached again through
    // the widget's layout().
    column(members, 0, 0);
    holder_rows->addWidget(members);
    // With the only stretch in the holder, the padding takes what the members leave and keeps them
    // at the top: members 120 high in a viewport of 300 leave it 180.
    holder_rows->addWidget(elements.members_padding = named("MembersPadding", holder), 1);
    scroll->setWidget(holder);
    rows->addWidget(scroll, 1);
    return team;
}

QWidget* main_game_layout::_message_panel(QWidget* parent, main_game_elements& elements)
{
    QWidget* messages = panel("MessagePanel", parent);
    QBoxLayout* rows = column(messages, 10, 8);
    QStackedWidget* stack = elements.message_pages =
        tabbed(messages, rows, {{"ChatTab", "聊天", &elements.chat_tab}, {"SystemTab", "系统", &elements.system_tab}},
               "MessagePages");
    // Chat first, then system, in the order of the tabs.
    stack->addWidget(_chat_page(stack, elements));
    QWidget* system = elements.system_page = named("SystemPage", stack);
    auto* log = elements.system_log = new chat_text_view(system);
    log->setObjectName("SystemLog");
    dress_log(log);
    column(system, 0, 0)->addWidget(log);
    stack->addWidget(system);
    return messages;
}

QWidget* main_game_layout::_chat_page(QWidget* parent, main_game_elements& elements)
{
    QWidget* chat = elements.chat_page = named("ChatPage", parent);
    QBoxLayout* rows = column(chat, 0, 6);
    auto* channels = new QHBoxLayout;
    channels->setSpacing(6);
    // This group is separate from the one of the panel's tabs, so picking a channel leaves the
    // chat tab checked.
    auto* group = new QButtonGroup(chat);
    const tab_entry entries[] = {{"AllChannelButton", "综合", &elements.all_channel_button},
                                 {"WorldChannelButton", "世界", &elements.world_channel_button},
                                 {"GuildChannelButton", "帮派", &elements.guild_channel_button}};
    for (const auto& [name, caption, slot] : entries) {
        QPushButton* channel = *slot = button(name, caption, chat, 18);
        channel->setCheckable(true);
        channel->setMinimumHeight(44);
        group->addButton(channel);
        channels->addWidget(channel, 1);
    }
    // Starts on the first entry, the AllChannelButton; nothing is connected yet, so no handler of
    // the elements' users hears this change.
    group->buttons().first()->setChecked(true);
    rows->addLayout(channels);
    auto* log = elements.chat_log = new chat_text_view(chat);
    log->setObjectName("ChatLog");
    dress_log(log);
    rows->addWidget(log, 1);
    auto* input_row = new QHBoxLayout;
    input_row->setSpacing(6);
    auto* input = elements.chat_input = new QLineEdit(chat);
    input->setObjectName("ChatInput");
    input->setMinimumHeight(48);
    input->setStyleSheet(
        "QLineEdit { color: #eadfc6; font-size: 18px; background: #15141b;"
        " border: 1px solid #4a3f2c; border-radius: 8px; padding: 0 8px; }");
    input_row->addWidget(input, 1);
    QPushButton* send = elements.send_chat_button = button("SendChatButton", "发送", chat, 18);
    send->setMinimumHeight(48);
    input_row->addWidget(send);
    rows->addLayout(input_row);
    return chat;
}
