#pragma once

class GameMenuPage;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QWidget;

// The named controls of the bag and warehouse pages, as their layout arranges them in one
// column: the category row, the toolbar (search box and sort list), the capacity line, the
// scrolling grid, the empty text, the page turner and the action row. It fixes only places,
// sizes and the layout's own captions; the page gives them their behaviour.
struct inventory_page_layout {
    static constexpr int MARGIN = 16;
    static constexpr int SPACING = 10;
    static constexpr int GRID_GAP = 8;
    static constexpr int PADDING = 6;
    static constexpr int CATEGORY_HEIGHT = 56;
    static constexpr int TOOLBAR_HEIGHT = 56;
    static constexpr int ACTION_HEIGHT = 60;

    QBoxLayout* column = nullptr;
    QWidget* categories = nullptr;  // InventoryCategories
    QWidget* toolbar = nullptr;     // the search box's row
    QLineEdit* search = nullptr;    // InventorySearch
    QComboBox* order = nullptr;     // InventoryOrder
    QLabel* capacity = nullptr;     // BagCapacity
    QProgressBar* usage = nullptr;  // BagUsage
    QScrollArea* scroll = nullptr;  // InventoryScroll
    QWidget* padding = nullptr;     // Padding
    QWidget* grid = nullptr;        // ItemGrid
    QGridLayout* grid_layout = nullptr;
    QLabel* empty = nullptr;          // InventoryEmpty
    QLabel* page_number = nullptr;    // PageNumber
    QPushButton* previous = nullptr;  // PreviousPageButton
    QPushButton* next = nullptr;      // NextPageButton
    QWidget* actions = nullptr;       // the sort button's row
    QPushButton* sort = nullptr;      // SortBagButton
    QPushButton* storage = nullptr;   // StorageButton
    QPushButton* recycle = nullptr;   // RecycleButton

    // Builds the controls into page, with the page's own builders.
    static inventory_page_layout build(GameMenuPage* page);
};
