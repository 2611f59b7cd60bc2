// The character page's growth-row toggle "更多" and the small pop-up of further pages it opens.
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "features/character/character_page.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/popup_layer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Adds a checkable button to the growth row and opens a pop-up next to it with one entry per
// further page. The button's checked state drives everything: toggled opens the menu when on and
// closes it when off, so code that wants the menu gone unchecks the button through _collapse_more
// and leaves _close_more_menu to the signal. The menu is built anew at each opening and lies on a
// layer that covers the whole window.
constexpr int ENTRY_WIDTH = 100;
constexpr int ENTRY_HEIGHT = 110;
constexpr int EDGE = 8;
constexpr int GAP = 10;

QPixmap more_icon()
{
    QPixmap picture(96, 96);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(48, 48, 46);
    glow.setColorAt(0.0, QColor(230, 198, 126, 120));
    glow.setColorAt(1.0, QColor(230, 198, 126, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 92, 92));
    painter.setPen(QPen(QColor(230, 198, 126), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(16, 16, 64, 64));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 198, 126));
    for (const int x : {34, 48, 62}) {
        painter.drawEllipse(QPointF(x, 48), 4.5, 4.5);
    }
    return picture;
}

// The first artifact marked current is drawn, or else the first in the list. An empty list gives
// an empty object, and the id falls back to art_feijian. Grade 4 and above picks the treasure art:
// art_feijian at grade 5 gives art_feijian_treasure, at grade 3 plain art_feijian.
QString artifact_icon(const QJsonObject& zhuji)
{
    const QJsonArray artifacts = zhuji.value("artifacts").toArray();
    QJsonObject chosen = artifacts.at(0).toObject();
    for (const QJsonValue& entry : artifacts) {
        if (json::boolean(entry.toObject(), "current")) {
            chosen = entry.toObject();
            break;
        }
    }
    const QString id = json::text(chosen, "id", "art_feijian");
    return checked_number::whole_of(chosen.value("grade")) >= 4 ? id + "_treasure" : id;
}
}  // namespace

// The first field becomes the button's object name and is also what _more_entry_icon compares to
// pick the art, so renaming ArtifactEntry needs a change there too.
const QList<character_page::MoreEntry> character_page::MORE_ENTRIES{{"ArtifactEntry", "本命法宝", "artifact"},
                                                                    {"GongfaEntry", "功法参悟", "gongfa"}};

void character_page::_build_more_button(QWidget* row)
{
    _more = _growth_button(row, "MoreButton", "更多");
    _more.button->setToolTip("更多玩法");
    _more.button->setCheckable(true);
    _more.icon->set_picture(more_icon());
    connect(_more.button, &QPushButton::toggled, this, [this](bool on) {
        _set_growth_caption(_more, on ? "收起" : "更多");
        on ? _open_more_menu() : _close_more_menu();
    });
}

// The null test covers hide and resize events that arrive before the button is built.
void character_page::_collapse_more()
{
    if (_more.button != nullptr && _more.button->isChecked()) {
        _more.button->setChecked(false);
    }
}

// deleteLater is needed because an entry's click folds the menu from inside its own handler, and
// the entry lives on this layer. _more_menu is a child of the layer and goes with it.
void character_page::_close_more_menu()
{
    if (_more_layer != nullptr) {
        _more_layer->deleteLater();
        _more_layer = nullptr;
        _more_menu = nullptr;
    }
}

// The entry's art, or the disc with its caption's first character that the growth row draws.
QPixmap character_page::_more_entry_icon(const MoreEntry& entry) const
{
    QPixmap picture;
    if (entry.name == QLatin1String("ArtifactEntry")) {
        const QJsonObject zhuji = state() ? state()->game.object("zhuji") : QJsonObject{};
        picture = GameIconLibrary::texture("items", artifact_icon(zhuji));
    } else {
        const QImage study = ResourceFs::instance().read_image("assets/ui/zhuji/depth_study.png");
        picture = study.isNull() ? GameIconLibrary::texture("items", "gongfa_page") : QPixmap::fromImage(study);
    }
    return picture.isNull() ? placeholder_picture(QSize(96, 96), entry.caption.left(1)) : picture;
}

void character_page::_open_more_menu()
{
    _close_more_menu();
    QWidget* view = window();
    _more_layer = new popup_layer(view);
    _more_layer->setObjectName("MoreLayer");
    _more_layer->setGeometry(view->rect());
    _more_layer->installEventFilter(this);
    _more_menu = new QWidget(_more_layer);
    _more_menu->setObjectName("MoreMenu");
    auto* frame = new QVBoxLayout(_more_menu);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(_more_menu);
    panel->setObjectName("MorePanel");
    panel->setStyleSheet(
        "#MorePanel { background: rgba(20, 20, 18, 0.92); border: 1px solid #a8874f;"
        " border-radius: 12px; }");
    frame->addWidget(panel);
    auto* panel_column = new QVBoxLayout(panel);
    panel_column->setContentsMargins(12, 12, 12, 12);
    auto* features = new QWidget(panel);
    features->setObjectName("MoreFeatures");
    auto* line = new QHBoxLayout(features);
    line->setContentsMargins(0, 0, 0, 0);
    panel_column->addWidget(features);
    for (const MoreEntry& entry : MORE_ENTRIES) {
        auto* button = new QPushButton(features);
        button->setObjectName(entry.name);
        button->setFlat(true);
        button->setFixedSize(ENTRY_WIDTH, ENTRY_HEIGHT);
        button->setToolTip(entry.caption);
        auto* content = new QVBoxLayout(button);
        content->setContentsMargins(0, 4, 0, 4);
        auto* icon = new GamePictureView(button);
        icon->setFixedSize(MORE_ICON_SIZE, MORE_ICON_SIZE);
        icon->set_picture(_more_entry_icon(entry));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* caption = _single_line(entry.caption, 16, button);
        caption->setStyleSheet("color: #e6c67e; background: transparent;");
        caption->setAlignment(Qt::AlignCenter);
        line->addWidget(button);
        const QString page_id = entry.page_id;
        connect(button, &QPushButton::clicked, this, [this, page_id] {
            _collapse_more();
            _request_page(page_id);
        });
    }
    // The position depends on the menu's size, so the size has to be settled first.
    _more_menu->adjustSize();
    _more_menu->move(
        more_menu_position(_more.button->geometry().translated(_more.button->parentWidget()->mapTo(view, QPoint())),
                           _more_menu->size(), view->size()));
    _more_layer->show();
    _more_layer->raise();
}

// Above the button when there is room, otherwise below. A 236 by 134 panel for an 80 by 80 button
// at (300, 500) in a view 720 wide gets top 500 - 10 - 134 = 356 and left 300 - 78 = 222. With the
// button's top at 100 the first try is -44, so the panel goes below at 190. In a view too narrow
// for the panel the outer max wins and the left edge stays at 8.
QPoint character_page::more_menu_position(QRect button, QSize panel, QSize view)
{
    int top = button.top() - GAP - panel.height();
    if (top < EDGE) {
        top = button.bottom() + 1 + GAP;
    }
    const int centred = button.left() + (button.width() - panel.width()) / 2;
    const int left = std::max(EDGE, std::min(centred, view.width() - panel.width() - EDGE));
    return {left, top};
}

bool character_page::eventFilter(QObject* watched, QEvent* event)
{
    // A press outside the entries is consumed and folds the menu right after.
    if (watched == _more_layer && event->type() == QEvent::MouseButtonPress) {
        // Folding waits for the event loop, so the layer isn't taken down while its press is still
        // being delivered.
        QTimer::singleShot(0, this, [this] { _collapse_more(); });
        return true;
    }
    return GameMenuPage::eventFilter(watched, event);
}

// The layer belongs to the window and not to this page, so it would stay on screen after the page
// is hidden.
void character_page::hideEvent(QHideEvent* event)
{
    _collapse_more();
    GameMenuPage::hideEvent(event);
}

// The menu was placed once, for the size at opening, so a resize folds it instead of moving it.
void character_page::resizeEvent(QResizeEvent* event)
{
    _collapse_more();
    GameMenuPage::resizeEvent(event);
}
