/*
 * Builds the menu's two rows from constant tables and keeps one Entry per feature, in table order,
 * as the state that clicks, badges and tooltips work on. A click either toggles the drawer or
 * closes it and passes the feature's id on as a signal. The unread setters change the entry's own
 * badge; those for mail and notices also feed the badge on the `more` entry, which stands in for
 * them while the drawer is closed.
 */
#include "hud/exploration/exploration_menu_bar.h"

#include "core/resource_fs.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "ui/kit/notice_icon.h"
#include "ui/text/hud_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor GLYPH_OUTLINE_COLOUR = QColor::fromRgbF(0.05f, 0.05f, 0.05f, 0.9f);

struct entry_row {
    const char* id;
    const char* caption;
    const char* glyph;  // empty: the entry shows a picture
};
// Array order is layout order. The row with the id MORE has to stay, since toggle_features and
// close_features count on finding its entry.
constexpr entry_row MAIN_ROW[] = {
    {"inventory", "背包", "囊"},
    {"skills", "技能", "技"},
    {"activities", "活动", "活"},
    {"market", "坊市", "市"},
    {exploration_menu_bar::MORE, "更多", "更"},
};
// entry_picture tells notice and mail apart by id and gives every other id the settings picture,
// so a further entry with an empty glyph needs its own branch there.
constexpr entry_row DRAWER_ROW[] = {
    {"character", "角色", "人"}, {"team", "队伍", "队"}, {"quest", "任务", "务"},
    {"notice", "公告", ""},      {"mail", "邮箱", ""},   {"settings", "设置", ""},
};

// Stand-ins drawn in gold line art while the packaged pictures are missing.
QPixmap drawn_picture(const QString& id)
{
    QPixmap picture(44, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same path is stroked twice, 7 wide in a dark colour and then 3 wide in gold, which
    // leaves a dark rim of (7 - 3) / 2 = 2 pixels on each side of the line.
    painter.setPen(QPen(QColor(20, 16, 10), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    if (id == QLatin1String("mail")) {
        path.addRoundedRect(QRectF(6, 11, 32, 23), 3, 3);
        path.moveTo(7, 13);
        path.lineTo(22, 25);
        path.lineTo(37, 13);
    } else {
        path.addEllipse(QPointF(22, 22), 12, 12);
        path.addEllipse(QPointF(22, 22), 4.5, 4.5);
        for (int tooth = 0; tooth < 8; ++tooth) {
            // The rotation acts first, about the origin, and the shift to the centre second. Tooth
            // 2 turns by 90 degrees: its start (0, -12) becomes (12, 0) and lands at (34, 22), its
            // tip at (40, 22).
            const QTransform turn = QTransform().translate(22, 22).rotate(tooth * 45.0);
            path.moveTo(turn.map(QPointF(0, -12)));
            path.lineTo(turn.map(QPointF(0, -18)));
        }
    }
    painter.drawPath(path);
    painter.setPen(QPen(exploration_colours::GOLD, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return picture;
}

QPixmap entry_picture(const QString& id)
{
    if (id == QLatin1String("notice")) return QPixmap::fromImage(notice_icon::texture());
    const char* path =
        id == QLatin1String("mail") ? exploration_menu_bar::MAIL_PICTURE : exploration_menu_bar::SETTINGS_PICTURE;
    const QImage image = ResourceFs::instance().read_image(QString::fromLatin1(path));
    return image.isNull() ? drawn_picture(id) : QPixmap::fromImage(image);
}

}  // namespace

exploration_menu_bar::exploration_menu_bar(FrameClock& clock, QWidget* parent) : QWidget(parent), _clock(clock)
{
    setObjectName("MenuBar");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ROW_SPACING);
    // Both tables go into the list before a widget is made: _entry_column receives a reference to
    // an element, and a later append could move the elements. The main row takes indices 0 to 4
    // and the drawer starts at 5, hence the offset passed for it below.
    for (const entry_row& row : MAIN_ROW) _entries.append({row.id, QString::fromUtf8(row.caption)});
    for (const entry_row& row : DRAWER_ROW) _entries.append({row.id, QString::fromUtf8(row.caption)});
    QHBoxLayout* main_layout = nullptr;
    QHBoxLayout* drawer_layout = nullptr;
    QWidget* main_row = _row(main_layout);
    _drawer = _row(drawer_layout);
    _drawer->setObjectName("FeatureDrawer");
    const auto add = [this](const entry_row* rows, qsizetype count, qsizetype offset, QWidget* row,
                            QHBoxLayout* layout) {
        for (qsizetype index = 0; index < count; ++index) {
            layout->addWidget(_entry_column(_entries[offset + index], QString::fromUtf8(rows[index].glyph), row));
        }
    };
    add(MAIN_ROW, std::size(MAIN_ROW), 0, main_row, main_layout);
    add(DRAWER_ROW, std::size(DRAWER_ROW), std::size(MAIN_ROW), _drawer, drawer_layout);
    column->addWidget(main_row, 0, Qt::AlignRight);
    column->addWidget(_drawer, 0, Qt::AlignRight);
    _drawer->hide();
}

QWidget* exploration_menu_bar::_row(QHBoxLayout*& layout)
{
    auto* row = new QWidget(this);
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ENTRY_SPACING);
    return row;
}

// Fills in the entry's button, badge and label. The column has no layout; its children are placed
// by hand so that the caption can lie over the button's lower edge. With MENU_SIZE 64 and
// CAPTION_OVERLAP 6 the caption starts at y = 58, and a caption 20 high makes the column 78 high.
QWidget* exploration_menu_bar::_entry_column(Entry& entry, const QString& glyph, QWidget* row)
{
    auto* column = new QWidget(row);
    column->setObjectName(QStringLiteral("MenuEntry_%1").arg(entry.id));
    entry.button = new exploration_hud_button(_clock, exploration_hud_button::Look::Bare, glyph,
                                              QSize(MENU_SIZE, MENU_SIZE), GLYPH_SIZE, column);
    entry.button->setObjectName(QStringLiteral("MenuButton_%1").arg(entry.id));
    entry.button->set_text_colors(exploration_colours::GOLD, Qt::white);
    entry.button->set_outline(GLYPH_OUTLINE_COLOUR, GLYPH_OUTLINE);
    entry.button->setToolTip(entry.caption);
    if (glyph.isEmpty()) entry.button->set_picture(entry_picture(entry.id), PICTURE_MAX_WIDTH);
    entry.badge = new QWidget(entry.button);
    entry.badge->setObjectName(QStringLiteral("MenuBadge_%1").arg(entry.id));
    entry.badge->setAttribute(Qt::WA_StyledBackground);
    // A press on the dot has to reach the button beneath it.
    entry.badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    entry.badge->setStyleSheet(QStringLiteral("background-color: #e05a4f; border-radius: %1px;").arg(BADGE_SIDE / 2));
    entry.badge->setGeometry(QRect(BADGE_AT, QSize(BADGE_SIDE, BADGE_SIDE)));
    entry.badge->hide();
    entry.label = new hud_text(CAPTION_SIZE, exploration_colours::TEXT, false, column);
    entry.label->setAlignment(Qt::AlignCenter);
    entry.label->set_full_text(entry.caption);
    const int caption_height = entry.label->sizeHint().height();
    column->setFixedSize(MENU_SIZE, MENU_SIZE - CAPTION_OVERLAP + caption_height);
    entry.button->setGeometry(0, 0, MENU_SIZE, MENU_SIZE);
    entry.label->setGeometry(0, MENU_SIZE - CAPTION_OVERLAP, MENU_SIZE, caption_height);
    // The click handler outlives this call, so it keeps its own copy of the id.
    const QString id = entry.id;
    connect(entry.button, &QAbstractButton::clicked, this, [this, id] {
        if (id == QLatin1String(MORE)) {
            toggle_features();
            return;
        }
        // The drawer closes before the request goes out: a receiver gets drawer_changed first, if
        // the drawer was open, and then finds the bar in its closed state.
        close_features();
        Q_EMIT feature_requested(id);
    });
    return column;
}

// isHidden reads the drawer's own hide flag. isVisible would also be false while the bar or one of
// its parents is not shown, and an open drawer would then count as closed.
bool exploration_menu_bar::drawer_open() const
{
    return !_drawer->isHidden();
}

const exploration_menu_bar::Entry* exploration_menu_bar::entry(const QString& id) const
{
    for (const Entry& each : _entries) {
        if (each.id == id) return &each;
    }
    return nullptr;
}

QList<exploration_hud_button*> exploration_menu_bar::buttons() const
{
    QList<exploration_hud_button*> list;
    for (const Entry& each : _entries) list.append(each.button);
    return list;
}

void exploration_menu_bar::toggle_features()
{
    // Hiding by the current open state flips it; the calls of drawer_open() below already see the
    // new state.
    _drawer->setHidden(drawer_open());
    entry(MORE)->button->setText(drawer_open() ? QStringLiteral("收") : QStringLiteral("更"));
    _refresh_more();
    Q_EMIT drawer_changed();
}

void exploration_menu_bar::close_features()
{
    const bool was_open = drawer_open();
    _drawer->hide();
    entry(MORE)->button->setText(QStringLiteral("更"));
    _refresh_more();
    if (was_open) Q_EMIT drawer_changed();
}

void exploration_menu_bar::set_mail_unread(int count)
{
    _mail_unread = count;
    _set_badge("mail", count > 0,
               count > 0 ? QStringLiteral("邮箱 · %1封未读或有附件").arg(count) : QStringLiteral("邮箱"));
    _refresh_more();
}

// This entry sits in the main row, outside the drawer, so the badge on `more` takes no part.
void exploration_menu_bar::set_activities_unread(bool unread)
{
    _set_badge("activities", unread, unread ? QStringLiteral("活动 · 有奖励可领取") : QStringLiteral("活动"));
}

void exploration_menu_bar::set_notice_unread(bool unread)
{
    _notice_unread = unread;
    _set_badge("notice", unread, unread ? QStringLiteral("更新公告 · 有新内容") : QStringLiteral("更新公告"));
    _refresh_more();
}

void exploration_menu_bar::_set_badge(const QString& id, bool shown, const QString& tooltip)
{
    const Entry* found = entry(id);
    if (found == nullptr || found->button == nullptr) return;
    found->badge->setVisible(shown);
    found->button->setToolTip(tooltip);
}

// Has to run after every change to the unread state or the drawer. With 3 unread mails and the
// drawer closed the badge shows; opening the drawer hides it, because the mail entry's own badge
// is then in view.
void exploration_menu_bar::_refresh_more()
{
    const Entry* more = entry(MORE);
    if (more == nullptr || more->badge == nullptr) return;
    more->badge->setVisible((_mail_unread > 0 || _notice_unread) && !drawer_open());
}
