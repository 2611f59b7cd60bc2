/*
 * Shows update notices as a scrolling list of cards under a status line with a refresh button. The
 * notices come from a source given by set_notices; the panel subscribes to it only once it is
 * visible, and from then on each change signal redraws the whole list. Rendering throws away the
 * old cards, builds new ones from the current entries and tells the source that they have been
 * seen. With no entries, the status line says whether they are loading, failed or absent.
 */
#include "features/notices/notice_panel.h"

#include "core/json_helpers.h"
#include "features/notices/update_notices.h"
#include "ui/dialogs/game_dialog_content.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString LOADING_TEXT = QStringLiteral("正在读取更新公告…");
const QString FAILED_TEXT = QStringLiteral("公告读取失败，请稍后刷新");
const QString EMPTY_TEXT = QStringLiteral("暂无更新公告");
const QString COUNT_TEXT = QStringLiteral("共 %1 条更新记录");
const char* const MUTED = "#a89c86";
const char* const NEAR_WHITE = "#f5efe2";
const char* const BODY = "#eadfc6";
// The selector matches the card's object name, so the gold edge does not repeat on the labels
// inside.
const QString CARD_STYLE = QStringLiteral(
    "#NoticeCard { background-color: rgba(255, 255, 255, 14); border: none; border-left: 3px solid #c9a45c;"
    " border-radius: 6px; }");

QFont sized_font(int pixels)
{
    QFont font = hud_font::bold();
    font.setPixelSize(pixels);
    return font;
}

// Server text: plain, wrapped, and transparent to the pointer so the list scrolls under it.
QLabel* card_text(const QString& name, const QString& text, int size, const char* colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(sized_font(size));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Relies on the parent already having a layout, so _card installs its column before adding
    // text.
    parent->layout()->addWidget(label);
    return label;
}

}  // namespace

notice_panel::notice_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("NoticePanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    auto* header = new QHBoxLayout;
    _status = new QLabel(this);
    _status->setObjectName("NoticeStatus");
    _status->setFont(sized_font(STATUS_SIZE));
    _status->setStyleSheet(QStringLiteral("color: %1;").arg(MUTED));
    header->addWidget(_status, 1);
    _refresh = new QPushButton(QStringLiteral("刷新"), this);
    _refresh->setObjectName("NoticeRefresh");
    _refresh->setFixedSize(REFRESH_WIDTH, REFRESH_HEIGHT);
    _refresh->setFont(sized_font(REFRESH_SIZE));
    _refresh->setFocusPolicy(Qt::NoFocus);
    _refresh->setStyleSheet(GameDialogContent::action_style());
    header->addWidget(_refresh);
    column->addLayout(header);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("NoticeScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rule finds the list by its object name, so this selector and the name Notices set below
    // must change together.
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, #Notices { background: transparent; }"));
    _list = new QWidget;
    _list->setObjectName("Notices");
    _list_layout = new QVBoxLayout(_list);
    _list_layout->setContentsMargins(0, 0, 0, 0);
    _list_layout->setSpacing(CARD_SPACING);
    // The stretch stays the last item of the layout and pushes the cards to the top. render
    // depends on it being there.
    _list_layout->addStretch(1);
    // QScrollArea needs the widget's layout in place before setWidget, and takes ownership of the
    // widget.
    _scroll->setWidget(_list);
    column->addWidget(_scroll, 1);
    // The press only starts a fetch; redrawing is left to the changed signal.
    connect(_refresh, &QPushButton::clicked, this, [this] {
        if (_notices) {
            _notices->fetch();
        }
    });
}

void notice_panel::set_notices(update_notices* notices)
{
    // Passing the same source again keeps its connection. For a different one, the old connection
    // is cut and the handle cleared, so that _attach sees it must connect anew.
    if (_notices != notices) {
        disconnect(_connection);
        _connection = {};
    }
    _notices = notices;
    // A hidden panel waits, and showEvent attaches it later.
    if (isVisible()) {
        _attach();
    }
}

void notice_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _attach();
}

void notice_panel::_attach()
{
    // Runs on each show, so the check on the handle prevents a second connection, which would
    // render twice for each change.
    if (_notices && !_connection) {
        _connection = connect(_notices, &update_notices::changed, this, &notice_panel::render);
    }
    render();
}

void notice_panel::render()
{
    // Stops at one item to spare the trailing stretch. takeAt hands over only the layout item, so
    // the widget and the item are deleted separately.
    while (_list_layout->count() > 1) {
        QLayoutItem* item = _list_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    const QJsonArray entries = _notices ? _notices->entries() : QJsonArray();
    // Loading takes precedence over failure, so a retry after an error reads as loading. When
    // entries exist, neither is looked at and the cards stay on show.
    if (entries.isEmpty()) {
        const bool loading = _notices && _notices->loading();
        const bool failed = _notices && _notices->failed();
        _status->setText(loading ? LOADING_TEXT : (failed ? FAILED_TEXT : EMPTY_TEXT));
        return;
    }
    _status->setText(COUNT_TEXT.arg(entries.size()));
    for (const QJsonValue& entry : entries) {
        // Inserting just before the stretch keeps the cards in the order of the entries.
        _list_layout->insertWidget(_list_layout->count() - 1, _card(entry.toObject()));
    }
    // Reached only with entries to show, which also means the source is not null here.
    _notices->mark_seen();
}

QWidget* notice_panel::_card(const QJsonObject& entry)
{
    auto* card = new QWidget(_list);
    card->setObjectName("NoticeCard");
    // Lets a plain QWidget paint the background and border from its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(CARD_STYLE);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 12, 10);
    column->setSpacing(CARD_ROW_SPACING);
    card_text("NoticeTitle", json::text(entry, "title"), TITLE_SIZE, NEAR_WHITE, card);
    const QString date = json::text(entry, "date");
    if (!date.isEmpty()) {
        card_text("NoticeDate", date, DATE_SIZE, MUTED, card);
    }
    const QJsonArray items = json::array(entry, "items");
    for (const QJsonValue& item : items) {
        card_text("NoticeItem", QStringLiteral("· ") + item.toString(), TEXT_SIZE, BODY, card);
    }
    // The server and resource paragraphs are a fallback for entries without an items list, and
    // blank ones are skipped.
    if (items.isEmpty()) {
        for (const char* key : {"server", "resource"}) {
            const QString paragraph = json::text(entry, key);
            if (!paragraph.trimmed().isEmpty()) {
                card_text("NoticeParagraph", paragraph, TEXT_SIZE, BODY, card);
            }
        }
    }
    return card;
}

void notice_panel::set_dialog_body_height(int height)
{
    // A minimum, not a fixed height, so the panel can still be stretched beyond it.
    setMinimumHeight(height);
}
