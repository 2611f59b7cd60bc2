#pragma once

#include "main_game/main_game_pages.h"

#include <array>
#include <iterator>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;
class chat_text_view;
class elided_label;

// The play screen's elements as its layout made them, for the screen and its parts to reach by
// type. Each keeps its object name (tests and style sheets know it by that).
struct main_game_elements {
    static constexpr int SKILL_COUNT = 5;

    // The place in `tabs` of the tab that opens `page`; a page without a tab does not compile.
    static consteval std::size_t tab_of(std::string_view page)
    {
        for (std::size_t index = 0; index < std::size(main_game_pages::TABS); ++index) {
            if (main_game_pages::TABS[index].page == page) {
                return index;
            }
        }
        throw "no bottom tab opens this page";
    }

    QWidget* safe_area = nullptr;
    QWidget* layout = nullptr;

    // The header.
    QPushButton* avatar_button = nullptr;
    elided_label* character_name = nullptr;
    elided_label* character_title = nullptr;
    QLabel* coins = nullptr;
    QLabel* gems = nullptr;
    QPushButton* mail_button = nullptr;
    QLabel* mail_unread = nullptr;
    QPushButton* settings_button = nullptr;

    // The battle view and what stands over it.
    QWidget* battle_aspect = nullptr;
    QWidget* world_viewport = nullptr;
    QWidget* battle_input = nullptr;
    QWidget* battle_frame = nullptr;
    QWidget* overlay = nullptr;
    QLabel* map_name = nullptr;
    QPushButton* map_button = nullptr;
    QPushButton* fullscreen_button = nullptr;
    QWidget* skill_bar = nullptr;
    std::array<QPushButton*, SKILL_COUNT> skill_buttons{};
    QWidget* combat_mode_host = nullptr;
    QPushButton* idle_button = nullptr;

    QWidget* game_panels = nullptr;
    QWidget* page_host = nullptr;

    // The progress panel: the quest and team pages.
    QPushButton* quest_tab = nullptr;
    QPushButton* team_tab = nullptr;
    QStackedWidget* progress_pages = nullptr;
    QWidget* quest_page = nullptr;
    elided_label* quest_title = nullptr;
    QLabel* quest_description = nullptr;
    QPushButton* quest_button = nullptr;
    QWidget* team_page = nullptr;
    QLabel* team_status = nullptr;
    QPushButton* team_manage_button = nullptr;
    QWidget* team_empty = nullptr;
    QPushButton* create_team_button = nullptr;
    QPushButton* find_team_button = nullptr;
    QScrollArea* party_members_scroll = nullptr;
    QWidget* party_members = nullptr;
    QWidget* members_padding = nullptr;

    // The message panel: chat and system pages.
    QPushButton* chat_tab = nullptr;
    QPushButton* system_tab = nullptr;
    QStackedWidget* message_pages = nullptr;
    QWidget* chat_page = nullptr;
    QWidget* system_page = nullptr;
    QPushButton* all_channel_button = nullptr;
    QPushButton* world_channel_button = nullptr;
    QPushButton* guild_channel_button = nullptr;
    chat_text_view* chat_log = nullptr;
    chat_text_view* system_log = nullptr;
    QLineEdit* chat_input = nullptr;
    QPushButton* send_chat_button = nullptr;

    // The bottom tabs, in the order of main_game_pages::TABS.
    std::array<QPushButton*, std::size(main_game_pages::TABS)> tabs{};
};
