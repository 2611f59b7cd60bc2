/*
 * Looks up a caption for a page id and shows it in large type with a fixed notice on a dark
 * background.
 */
#include "main_game/placeholder_menu_page.h"

#include "main_game/main_game_pages.h"

#include <QLabel>
#include <QVBoxLayout>

QString placeholder_menu_page::caption_of(const QString& page_id)
{
    static const QHash<QString, QString> CAPTIONS = {
        {"character", "角色"},    {"inventory", "背包"},  {"warehouse", "仓库"}, {"enhancement", "强化"},
        {"leaderboards", "排行"}, {"activities", "活动"}, {"market", "坊市"}};
    // The cultivation titles win over the short names, and an id found in neither table is shown
    // as it is.
    return main_game_pages::CULTIVATION_TITLES.value(page_id, CAPTIONS.value(page_id, page_id));
}

placeholder_menu_page::placeholder_menu_page(const QString& page_id, QWidget* parent)
    : GameMenuPage(parent), _page_id(page_id)
{
    // A QWidget subclass paints its style sheet background only with this attribute. The selector
    // below names the class, so it must change with any renaming.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("placeholder_menu_page { background: #1b1a22; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    // The spare height is split one to two between this stretch and the last: of 300 pixels, 100
    // go here and 200 below.
    column->addStretch(1);
    QLabel* title = _make_label(caption_of(page_id), 34, this);
    title->setObjectName("PlaceholderTitle");
    title->setAlignment(Qt::AlignCenter);
    QLabel* line = _make_label("此页面即将开放", FONT_SIZE, this);
    line->setObjectName("PlaceholderLine");
    line->setAlignment(Qt::AlignCenter);
    column->addStretch(2);
}
