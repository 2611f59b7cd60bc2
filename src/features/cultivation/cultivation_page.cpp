/*
 * Builds its widgets late: the column and header at the first show, the panel as soon as there is
 * also a player model. Either can come first, so both showEvent and configure call _mount, which
 * does nothing until a model is there and nothing once a panel exists. After that the page passes
 * activation, pausing and the world stream on to the panel.
 */
#include "features/cultivation/cultivation_page.h"

#include "client/world_stream/game_world_stream.h"
#include "features/cultivation/cultivation_panel.h"
#include "ui/kit/plain_button_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int LANDSCAPE_MARGIN = 18;
constexpr int PORTRAIT_MARGIN = 14;
constexpr int COLUMN_SPACING = 12;

}  // namespace

cultivation_page::cultivation_page(const QString& name, const QString& caption, const QString& return_page,
                                   QWidget* parent)
    : GameMenuPage(parent), _caption(caption)
{
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    // The id selector confines the dark background to the page, and WA_StyledBackground makes Qt
    // paint it for a QWidget subclass.
    setStyleSheet(QStringLiteral("#%1 { background-color: #141a17; }").arg(name));
    set_return_page(return_page);
}

QVBoxLayout* cultivation_page::build_column(QWidget* page, bool landscape)
{
    auto* column = new QVBoxLayout(page);
    const int margin = landscape ? LANDSCAPE_MARGIN : PORTRAIT_MARGIN;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(COLUMN_SPACING);
    return column;
}

QPushButton* cultivation_page::build_header(QWidget* parent, const QString& caption)
{
    auto* row = new QWidget(parent);
    row->setObjectName("Header");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(HEADER_SPACING);
    auto* back = new QPushButton(QStringLiteral("‹ 返回"), row);
    back->setObjectName("BackButton");
    back->setMinimumSize(BACK_WIDTH, BACK_HEIGHT);
    back->setFocusPolicy(Qt::NoFocus);
    QFont back_font = back->font();
    back_font.setPixelSize(21);
    back->setFont(back_font);
    back->setStyleSheet(plain_button_style::face(12) + plain_button_style::pressed());
    auto* title = new QLabel(caption, row);
    title->setObjectName("Title");
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setStyleSheet(QStringLiteral("color: #e6c67e; background: transparent;"));
    QFont title_font = title->font();
    title_font.setPixelSize(28);
    title->setFont(title_font);
    // As wide as the back button, so that the caption is centred in the whole row and not just in
    // the space beside the button.
    auto* spacer = new QWidget(row);
    spacer->setFixedWidth(BACK_WIDTH);
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(back, 0, Qt::AlignLeft);
    layout->addWidget(title, 1);
    layout->addWidget(spacer);
    // Without a layout on the parent the row is still its child, but the caller has to place it.
    if (parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->addWidget(row);
    }
    return back;
}

void cultivation_page::configure(std::shared_ptr<GamePlayerState> state)
{
    GameMenuPage::configure(std::move(state));
    // Before the first show there is no column to mount into; showEvent mounts the panel then.
    if (_entered) {
        _mount();
    }
}

void cultivation_page::activate()
{
    GameMenuPage::activate();
    if (_panel != nullptr) {
        _panel->set_paused(false);
        _panel->_refresh();
    }
}

void cultivation_page::deactivate()
{
    GameMenuPage::deactivate();
    if (_panel != nullptr) {
        _panel->set_paused(true);
    }
}

void cultivation_page::attach_world(GameWorldStream* stream)
{
    // Kept for a panel mounted later. The QPointer turns null if the stream is destroyed first.
    _world = stream;
    if (_panel != nullptr) {
        _panel->attach_world(stream);
    }
}

void cultivation_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    if (_entered) {
        return;
    }
    _entered = true;
    // The column must exist before build_header, which appends its row to the page's layout.
    build_column(this, landscape_layout);
    if (header_visible()) {
        connect(build_header(this, _caption), &QPushButton::clicked, this, &cultivation_page::_back);
    }
    _mount();
}

void cultivation_page::_back()
{
    _request_page(return_page());
}

// The order matters: the layout preference is set before setup can build anything, and a panel
// mounted on a deactivated page starts paused.
void cultivation_page::_mount()
{
    if (_panel != nullptr || !state()) {
        return;
    }
    _panel = _make_panel();
    _panel->prefer_wide = landscape_layout;
    _panel->setup(state());
    _panel->set_paused(deactivated());
    if (_world) {
        _panel->attach_world(_world);
    }
    _wire_panel();
    layout()->addWidget(_panel);
    // The cast holds because build_column gave the page its layout; the stretch hands the panel
    // the height the header leaves.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(_panel, 1);
}
