#include "main_game/main_game_layout.h"

#include "main_game/main_game_pages.h"
#include "ui/kit/outlined_text_button.h"
#include "ui/kit/pass_through_layer.h"
#include "ui/kit/ratio_box.h"
#include "ui/kit/underlay_slot.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <tuple>

namespace {

QLabel* label(const QString& name, const QString& text, QWidget* parent, int font_size, const char* color)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    made->setTextFormat(Qt::PlainText);  // names, titles and map names come from the server
    made->setStyleSheet(
        QString("color: %1; font-size: %2px; background: transparent;").arg(color, QString::number(font_size)));
    return made;
}

// A name or title from the server: one line, cut with an ellipsis, so it never widens the header.
elided_label* name_label(const QString& name, QWidget* parent, int font_size, const char* color)
{
    auto* made = new elided_label(parent);
    made->setObjectName(name);
    made->setStyleSheet(
        QString("color: %1; font-size: %2px; background: transparent;").arg(color, QString::number(font_size)));
    return made;
}

QBoxLayout* box(QBoxLayout::Direction direction, QWidget* owner, int margin = 0, int spacing = 0)
{
    auto* made = new QBoxLayout(direction, owner);
    made->setContentsMargins(margin, margin, margin, margin);
    made->setSpacing(spacing);
    return made;
}

QWidget* backed(QWidget* part)
{
    part->setAttribute(Qt::WA_StyledBackground);
    part->setStyleSheet(QString("#%1 { background: #15141b; }").arg(part->objectName()));
    return part;
}

}  // namespace

QPushButton* main_game_layout::button(const QString& name, const QString& caption, QWidget* parent, int font_size)
{
    return _dressed(new QPushButton(caption, parent), name, font_size);
}

// The battle view's buttons stand on the map without a plate: their captions are outlined.
QPushButton* main_game_layout::_battle_button(const QString& name, const QString& caption, QWidget* parent,
                                              int font_size)
{
    return _dressed(new outlined_text_button(caption, parent), name, font_size);
}

QPushButton* main_game_layout::_dressed(QPushButton* made, const QString& name, int font_size)
{
    made->setObjectName(name);
    // Every layout button joins the keyboard's focus ring (Tab, Shift+Tab, the tabs' arrows).
    made->setFocusPolicy(Qt::StrongFocus);
    made->setStyleSheet(QString("QPushButton { color: #eadfc6; font-size: %1px; background: rgba(38, 34, 46, 225);"
                                " border: 1px solid #6f5f3f; border-radius: 10px; padding: 4px 10px; }"
                                "QPushButton:checked { color: #1b1a22; background: #d8b56a; }")
                            .arg(font_size));
    return made;
}

void main_game_layout::fit_map_name(QLabel* map_name)
{
    QFont font = map_name->font();
    font.setPixelSize(MAP_NAME_SIZE);
    const int room = MAP_NAME_MAX_WIDTH - 2 * MAP_NAME_PADDING;
    const int size =
        QFontMetrics(font).horizontalAdvance(map_name->text()) <= room ? MAP_NAME_SIZE : MAP_NAME_SMALL_SIZE;
    // No plate: the name is outlined text, so the world beneath (an NPC's name plate) still
    // shows around its letters.
    const QString style = QString("color: #f3e6c4; font-size: %1px; background: transparent; padding: 2px %2px;")
                              .arg(QString::number(size), QString::number(MAP_NAME_PADDING));
    if (map_name->styleSheet() != style) {
        map_name->setStyleSheet(style);
    }
    // Only the small size needs its second line; a wrapping label would ask for little width,
    // so it takes the whole place.
    const bool wrapped = size == MAP_NAME_SMALL_SIZE;
    map_name->setWordWrap(wrapped);
    map_name->setMinimumWidth(wrapped ? MAP_NAME_MAX_WIDTH : 0);
}

QWidget* main_game_layout::named(const QString& name, QWidget* parent)
{
    auto* made = new QWidget(parent);
    made->setObjectName(name);
    return made;
}

main_game_elements main_game_layout::build(QWidget* screen, QWidget* world)
{
    main_game_elements elements;
    // The world view is drawn beneath the screen's holder (underlay_slot): the screen itself is
    // transparent, and the parts around the battle view carry the background.
    QWidget* safe_area = elements.safe_area = named("SafeArea", screen);
    box(QBoxLayout::TopToBottom, screen)->addWidget(safe_area);
    QWidget* column = elements.layout = named("Layout", safe_area);
    box(QBoxLayout::TopToBottom, safe_area)->addWidget(column);
    QBoxLayout* rows = box(QBoxLayout::TopToBottom, column);
    rows->addWidget(_header(column, elements));
    rows->addWidget(_battle_view(column, world, elements));
    QWidget* panels = elements.game_panels = backed(named("GamePanels", column));
    QBoxLayout* halves = box(QBoxLayout::LeftToRight, panels, 8, 8);
    halves->addWidget(_progress_panel(panels, elements));
    halves->addWidget(_message_panel(panels, elements), 1);
    rows->addWidget(panels, 1);
    QWidget* pages = elements.page_host = backed(named("PageHost", column));
    box(QBoxLayout::TopToBottom, pages);
    pages->hide();
    rows->addWidget(pages, 1);
    rows->addWidget(_bottom_tabs(column, elements));
    return elements;
}

QWidget* main_game_layout::_header(QWidget* parent, main_game_elements& elements)
{
    QWidget* header = named("Header", parent);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet("#Header { background: #201d28; border-bottom: 1px solid #4a3f2c; }");
    header->setFixedHeight(HEADER_HEIGHT);
    QBoxLayout* row = box(QBoxLayout::LeftToRight, header, 12, 12);
    QPushButton* avatar = elements.avatar_button = button("AvatarButton", QString(), header);
    avatar->setFixedSize(80, 80);
    avatar->setStyleSheet("QPushButton { background: #2c2836; border: 2px solid #b89a5c; border-radius: 40px; }");
    row->addWidget(avatar);
    QBoxLayout* identity = box(QBoxLayout::TopToBottom, nullptr, 0, 2);
    identity->addStretch(1);
    identity->addWidget(elements.character_name = name_label("CharacterName", header, 26, "#f3e6c4"));
    identity->addWidget(elements.character_title = name_label("CharacterTitle", header, 18, "#b9ab8c"));
    identity->addStretch(1);
    row->addLayout(identity, 1);
    QBoxLayout* wallet = box(QBoxLayout::TopToBottom, nullptr, 0, 4);
    wallet->addStretch(1);
    for (const auto& [name, caption, slot] :
         {std::tuple{"CoinsLabel", "银两", &elements.coins}, std::tuple{"GemsLabel", "灵石", &elements.gems}}) {
        QBoxLayout* line = box(QBoxLayout::LeftToRight, nullptr, 0, 6);
        line->addWidget(label(QString(name) + "Caption", caption, header, 17, "#b9ab8c"));
        QLabel* amount = *slot = label(name, "0", header, 20, "#ffe1a6");
        amount->setMinimumWidth(86);
        line->addWidget(amount);
        wallet->addLayout(line);
    }
    wallet->addStretch(1);
    row->addLayout(wallet);
    QWidget* buttons = named("HeaderButtons", header);
    QBoxLayout* button_row = box(QBoxLayout::LeftToRight, buttons, 0, 8);
    QPushButton* mail = elements.mail_button = button("MailButton", "邮件", buttons, 20);
    mail->setFixedSize(72, 60);
    QLabel* unread = elements.mail_unread = label("MailUnread", QString(), mail, 14, "#ffffff");
    unread->setStyleSheet("background: #d9443a; border-radius: 8px;");
    unread->setGeometry(56, 2, 16, 16);
    unread->hide();
    button_row->addWidget(mail);
    QPushButton* settings = elements.settings_button = button("SettingsButton", "设置", buttons, 20);
    settings->setFixedSize(72, 60);
    button_row->addWidget(settings);
    row->addWidget(buttons);
    return header;
}

QWidget* main_game_layout::_battle_view(QWidget* parent, QWidget* world, main_game_elements& elements)
{
    auto* aspect = new ratio_box(BATTLE_RATIO, parent);
    elements.battle_aspect = aspect;
    aspect->setObjectName("BattleAspect");
    world->setObjectName("World");
    auto* viewport = new underlay_slot(world, aspect);
    viewport->setObjectName("WorldViewport");
    elements.world_viewport = viewport;
    // Taps on the battle view that no control above takes land here (move, attack).
    QWidget* input = elements.battle_input = named("BattleInput", aspect);
    auto* frame = new pass_through_layer(aspect);
    frame->setObjectName("BattleFrame");
    elements.battle_frame = frame;
    QWidget* overlay = elements.overlay = _battle_overlay(frame, elements);
    QObject::connect(aspect, &ratio_box::resized, frame, [=](QSize size) {
        for (QWidget* layer : {static_cast<QWidget*>(viewport), input, static_cast<QWidget*>(frame), overlay}) {
            layer->setGeometry(QRect(QPoint(), size));
        }
    });
    return aspect;
}

// The battle view's top band from 50 down holds what the world's modes lay over it (the trial
// bar, the dungeon and arena strips, the treasure panel, the announcement marquee) and its
// middle the target frame: the map name and the corner buttons keep the band's top corners,
// above all of them, and the PvP button stands over the auto-battle button.
QWidget* main_game_layout::_battle_overlay(QWidget* parent, main_game_elements& elements)
{
    auto* overlay = new pass_through_layer(parent);
    overlay->setObjectName("Overlay");
    QBoxLayout* rows = box(QBoxLayout::TopToBottom, overlay, 12, 8);
    rows->setContentsMargins(12, TOP_BAND_MARGIN, 12, 12);
    QBoxLayout* top = box(QBoxLayout::LeftToRight, nullptr, 0, 8);
    QLabel* map_name = elements.map_name = label("MapName", QString(), overlay, 20, "#f3e6c4");
    auto* outline = new QGraphicsDropShadowEffect(map_name);
    outline->setOffset(0, 0);
    outline->setBlurRadius(MAP_NAME_OUTLINE);
    outline->setColor(outlined_text_button::OUTLINE_COLOR);
    map_name->setGraphicsEffect(outline);
    fit_map_name(map_name);
    // Left of the target frame's place (combat_hud_layer), above the strips'.
    map_name->setMaximumSize(MAP_NAME_MAX_WIDTH, TOP_BAND_HEIGHT);
    top->addWidget(map_name, 0, Qt::AlignLeft | Qt::AlignTop);
    top->addStretch(1);
    for (const auto& [name, caption, slot] : {std::tuple{"MapButton", "地图", &elements.map_button},
                                              std::tuple{"FullscreenButton", "横屏", &elements.fullscreen_button}}) {
        QPushButton* made = *slot = _battle_button(name, caption, overlay, 20);
        made->setFixedSize(CORNER_BUTTON);
        top->addWidget(made, 0, Qt::AlignTop);
    }
    rows->addLayout(top);
    rows->addStretch(1);
    QBoxLayout* bottom = box(QBoxLayout::LeftToRight, nullptr, 0, 8);
    QWidget* skills = elements.skill_bar = named("SkillBar", overlay);
    QBoxLayout* slot_row = box(QBoxLayout::LeftToRight, skills, 0, SKILL_GAP);
    const char* names[main_game_elements::SKILL_COUNT] = {"SkillOneButton", "SkillTwoButton", "SkillThreeButton",
                                                          "SkillFourButton", "SkillFiveButton"};
    const QString round = QString("border-radius: %1px").arg(SKILL_SIDE / 2);
    for (int index = 0; index < main_game_elements::SKILL_COUNT; ++index) {
        QPushButton* slot = elements.skill_buttons[index] =
            _battle_button(names[index], QString::number(index + 1), skills, 20);
        slot->setFixedSize(SKILL_SIDE, SKILL_SIDE);
        slot->setStyleSheet(slot->styleSheet().replace("border-radius: 10px", round));
        slot_row->addWidget(slot);
    }
    // The row stands beside the auto-battle button, over the own frame's band at the bottom
    // centre and right of the buffs at the bottom left (combat_hud_layer), and below the middle
    // of the battle view, where taps walk and attack.
    bottom->addStretch(1);
    QBoxLayout* lifted = box(QBoxLayout::TopToBottom, nullptr);
    lifted->addStretch(1);
    lifted->addWidget(skills);
    lifted->addSpacing(SKILL_ROW_LIFT);
    bottom->addLayout(lifted);
    QBoxLayout* corner = box(QBoxLayout::TopToBottom, nullptr, 0, 8);
    QWidget* combat_mode = elements.combat_mode_host = named("CombatModeHost", overlay);
    combat_mode->setFixedSize(132, 48);
    box(QBoxLayout::TopToBottom, combat_mode);
    corner->addWidget(combat_mode, 0, Qt::AlignRight);
    QPushButton* idle = elements.idle_button = _battle_button("IdleButton", "挂机", overlay, 22);
    idle->setFixedSize(IDLE_SIDE, IDLE_SIDE);
    idle->setStyleSheet(idle->styleSheet().replace("border-radius: 10px", "border-radius: 48px"));
    corner->addWidget(idle, 0, Qt::AlignRight);
    bottom->addLayout(corner);
    rows->addLayout(bottom);
    return overlay;
}

QWidget* main_game_layout::_bottom_tabs(QWidget* parent, main_game_elements& elements)
{
    QWidget* tabs = named("BottomTabs", parent);
    tabs->setAttribute(Qt::WA_StyledBackground);
    tabs->setStyleSheet("#BottomTabs { background: #201d28; border-top: 1px solid #4a3f2c; }");
    tabs->setFixedHeight(TAB_HEIGHT);
    QBoxLayout* row = box(QBoxLayout::LeftToRight, tabs, 10, 10);
    for (std::size_t index = 0; index < elements.tabs.size(); ++index) {
        const main_game_pages::tab& entry = main_game_pages::TABS[index];
        QPushButton* tab = elements.tabs[index] = button(entry.name, entry.caption, tabs, 24);
        tab->setMinimumHeight(TAB_HEIGHT - 20);
        row->addWidget(tab, 1);
    }
    return tabs;
}
