/*
 * Hosts one foundation-stage page inside a scroll area over a painted background. The shell is
 * built on the first show and the inner page is mounted once both the shell and a player state
 * exist, whichever comes first. From then on the host forwards activation, the library flag and
 * changes between narrow and wide, while the inner page follows the game state on its own.
 */
#include "features/cultivation/zhuji_menu_page.h"

#include "core/resource_fs.h"
#include "features/artifact/artifact_page.h"
#include "features/cultivation/cultivation_page.h"
#include "features/cultivation/gongfa_page.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// A kind absent from these tables has an empty title and no picture, and _mount() creates no page
// for it.
const QHash<QString, QString> zhuji_menu_page::TITLES = {{"artifact", "本命法宝"}, {"gongfa", "功法参悟"}};
const QHash<QString, QString> zhuji_menu_page::BACKGROUNDS = {{"artifact", "assets/ui/zhuji/bg_artifact.webp"},
                                                              {"gongfa", "assets/ui/zhuji/bg_gongfa.webp"}};

namespace {

const QColor SHADE = QColor::fromRgbF(0.03f, 0.04f, 0.04f, 0.58f);

}  // namespace

zhuji_menu_page::zhuji_menu_page(const QString& kind, QWidget* parent) : GameMenuPage(parent), page_kind(kind)
{
    set_return_page(QStringLiteral("character"));
}

// Exactly 980 already counts as wide. An unknown width of 0 is narrow unless the layout is
// landscape.
bool zhuji_menu_page::wide_for(double width, bool landscape)
{
    return landscape || width >= WIDE_WIDTH;
}

void zhuji_menu_page::set_at_library(bool value)
{
    // The flag is kept even without a panel, because _mount() hands it to a gongfa page created
    // later.
    _at_library = value;
    auto* gongfa = qobject_cast<gongfa_page*>(_panel.data());
    if (gongfa != nullptr && gongfa->at_library != value) {
        gongfa->at_library = value;
        gongfa->_rebuild_later();
    }
}

void zhuji_menu_page::configure(std::shared_ptr<GamePlayerState> state)
{
    // The base class goes first, since _mount() reads state().
    GameMenuPage::configure(std::move(state));
    _mount();
}

void zhuji_menu_page::activate()
{
    GameMenuPage::activate();
    if (_panel) {
        _panel->set_paused(false);
        // Catches up with the current state; it redraws only if the projection has changed.
        _panel->_sync();
    }
}

void zhuji_menu_page::deactivate()
{
    GameMenuPage::deactivate();
    if (_panel) {
        // Pausing stops the countdown of an open request, not the page's listening to the state.
        _panel->set_paused(true);
    }
}

void zhuji_menu_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    // Show events come again each time the page reappears, but the layout may be built only once.
    if (!_entered) {
        _enter();
    }
}

// Builds the shell from page_kind, so the kind has to be set before the first show.
void zhuji_menu_page::_enter()
{
    _entered = true;
    setObjectName("ZhujiPage_" + page_kind);
    // A missing theme leaves the page in the look of the menu pages.
    if (const std::optional<QByteArray> theme = ResourceFs::instance().read(THEME_PATH)) {
        // The theme is put in front of the existing sheet because, between equally specific rules,
        // the later one wins.
        setStyleSheet(QString::fromUtf8(*theme) + styleSheet());
    }
    const QString background = BACKGROUNDS.value(page_kind);
    if (!background.isEmpty() && ResourceFs::instance().exists(background)) {
        _background = QPixmap::fromImage(ResourceFs::instance().read_image(background));
    }
    QVBoxLayout* column = cultivation_page::build_column(this, landscape_layout);
    if (header_visible()) {
        connect(cultivation_page::build_header(this, title_text()), &QPushButton::clicked, this,
                [this] { _request_page(return_page()); });
    }
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("Scroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Transparent backgrounds let the picture from paintEvent() show through behind the inner
    // page.
    _scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #6a5234; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    column->addWidget(_scroll, 1);
    _mount();
}

void zhuji_menu_page::_mount()
{
    // configure() and _enter() both call this, and the later one does the work. The _entered test
    // also guarantees that _scroll exists, and the _panel test keeps a second configure() from
    // mounting another page.
    if (_panel || !state() || !_entered) {
        return;
    }
    zhuji_page_base* page = nullptr;
    if (page_kind == "artifact") {
        page = new artifact_page;
    } else if (page_kind == "gongfa") {
        auto* gongfa = new gongfa_page;
        gongfa->at_library = _at_library;
        page = gongfa;
    } else {
        return;
    }
    _panel = page;
    page->setObjectName("Panel");
    // Width, state and pause have to be set before enter(), which draws at once and connects to
    // the state only on its first run. The scroll area takes ownership of the page.
    page->wide = _wide();
    page->setup(state());
    page->set_paused(deactivated());
    _scroll->setWidget(page);
    page->enter();
}

bool zhuji_menu_page::_wide() const
{
    double width = this->width();
    // Before the page has a width of its own, the window's width stands in.
    if (width <= 0.0 && isVisible() && window() != nullptr) {
        width = window()->width();
    }
    return wide_for(width, landscape_layout);
}

void zhuji_menu_page::resizeEvent(QResizeEvent* event)
{
    GameMenuPage::resizeEvent(event);
    _follow_width();
}

void zhuji_menu_page::_follow_width()
{
    const bool wide = _wide();
    // Only crossing the limit rebuilds: from 979 to 980 does in portrait, from 1000 to 1200 does
    // not.
    if (_panel && _panel->wide != wide) {
        _panel->wide = wide;
        _panel->_rebuild_later();
    }
}

void zhuji_menu_page::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setClipRect(rect());
    if (!_background.isNull()) {
        // Scaled once per page size: a smooth scale of the whole picture is too slow for each paint.
        if (_cover_for != size()) {
            _cover = _background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            _cover_for = size();
        }
        // The cover is at least as large as the page, so the offsets are zero or negative and crop
        // both sides evenly. A 1600x900 picture on a 1000x800 page becomes 1422x800 and is drawn
        // at x = -211.
        painter.drawPixmap((width() - _cover.width()) / 2, (height() - _cover.height()) / 2, _cover);
    } else {
        painter.fillRect(rect(), QColor(0x141a17));
    }
    // The shade lies over the picture and the plain fill alike.
    painter.fillRect(rect(), SHADE);
}
