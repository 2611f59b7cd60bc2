#pragma once

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class lazy_row_list;

// The named controls of the market page: the three section tabs and, per section, its rows
// of buttons, its labels and its scrolling list or grid. It fixes places, sizes and the
// layout's own captions; the page fills the rows and gives the controls their behaviour.
struct market_page_layout {
    static constexpr int MARGIN = 16;
    static constexpr int SPACING = 10;
    static constexpr int ROW_HEIGHT = 56;
    static constexpr int LIST_SPACING = 2;
    // The sort box's arrow, and its room beside the text: the padding on both sides and the arrow.
    static constexpr int SORT_ARROW_WIDTH = 28;
    static constexpr int SORT_PADDING = 2 * 10 + SORT_ARROW_WIDTH + 8;

    QPushButton* buy_tab = nullptr;
    QPushButton* shop_tab = nullptr;
    QPushButton* stall_tab = nullptr;
    QWidget* buy_page = nullptr;
    QWidget* shop_page = nullptr;
    QWidget* stall_page = nullptr;

    QWidget* categories = nullptr;
    QLineEdit* search = nullptr;
    QPushButton* search_button = nullptr;
    QPushButton* clear_search = nullptr;
    QComboBox* sort = nullptr;
    QPushButton* reset_filters = nullptr;
    QPushButton* refresh = nullptr;
    QWidget* result_row = nullptr;  // holds MarketResultCount
    QLabel* result_count = nullptr;
    QLabel* market_stale = nullptr;  // over the rows while the market could not be read again
    QVBoxLayout* buy_column = nullptr;
    QScrollArea* market_scroll = nullptr;
    lazy_row_list* market_list = nullptr;
    QWidget* market_empty_box = nullptr;
    QLabel* market_empty = nullptr;

    QWidget* shop_currencies = nullptr;
    QLabel* shop_balance = nullptr;
    QScrollArea* shop_scroll = nullptr;
    QWidget* shop_grid = nullptr;
    QGridLayout* shop_grid_layout = nullptr;
    QLabel* shop_empty = nullptr;

    QVBoxLayout* stall_column = nullptr;
    QLabel* stall_preview = nullptr;
    QWidget* stall_filters = nullptr;
    QLabel* stall_summary = nullptr;
    QScrollArea* stall_scroll = nullptr;
    lazy_row_list* stall_list = nullptr;
    QPushButton* list_item = nullptr;
    QPushButton* quick_list = nullptr;
    QPushButton* trade_records = nullptr;

    static market_page_layout build(QWidget* page);
};
