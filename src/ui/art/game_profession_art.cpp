/*
 * Turns a profession and an appearance into a picture path, loads it through one shared cache, and
 * dresses buttons with the result. The picture lookups end in cached, except that emblem returns a
 * null picture early for a profession outside the list. apply_avatar styles a button on its first
 * call, then renews badge, stored picture and icon; the unscaled avatar stays on the button as a
 * property, from which a resize makes the icon again.
 */
#include "ui/art/game_profession_art.h"

#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPushButton>

namespace {

constexpr const char* AVATAR_PROPERTY = "profession_avatar_picture";
const QString FEMALE = QStringLiteral("female");
const QString MALE = QStringLiteral("male");

bool is_person(const QString& appearance)
{
    return appearance == MALE || appearance == FEMALE;
}

// The avatar drawn at the button's size with nearest-neighbour filtering (an icon engine
// would smooth it).
void fit_avatar_icon(QAbstractButton* button, QSize size)
{
    // Scaling starts from the stored original, so repeated resizes do not add up their losses. A
    // 64 by 64 avatar on a 90 by 60 button becomes 60 by 60.
    const QPixmap avatar = button->property(AVATAR_PROPERTY).value<QPixmap>();
    if (avatar.isNull() || size.isEmpty()) {
        return;
    }
    button->setIconSize(size);
    button->setIcon(QIcon(avatar.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

}  // namespace

const QStringList GameProfessionArt::PROFESSIONS{"tiangang", "sword", "talisman", "lingzhu"};

QHash<QString, QPixmap>& GameProfessionArt::_textures()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

QPixmap GameProfessionArt::cached(const QString& path)
{
    const auto found = _textures().constFind(path);
    // Being in the hash is what counts, not having a picture: a null entry is a remembered miss
    // and spares another read.
    if (found != _textures().constEnd()) {
        return *found;
    }
    const QImage image = ResourceFs::instance().read_image(path);
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    _textures().insert(path, picture);
    return picture;
}

void GameProfessionArt::store(const QString& path, const QPixmap& picture)
{
    // Replaces an existing entry, a remembered miss included, so a picture stored later is found
    // from then on.
    _textures().insert(path, picture);
}

QString GameProfessionArt::school(const QString& profession)
{
    return PROFESSIONS.contains(profession) ? profession : QString::fromLatin1(MORTAL);
}

QString GameProfessionArt::_picture_name(const QString& appearance)
{
    return appearance == FEMALE ? FEMALE : MALE;
}

QString GameProfessionArt::portrait_path(const QString& profession, const QString& appearance)
{
    // "sword" with "female" gives assets/characters/professions/sword/female.png; two empty
    // strings give mortal/male.png under the same root.
    return QLatin1String(ROOT) + school(profession) + QLatin1Char('/') + _picture_name(appearance) +
           QLatin1String(".png");
}

QPixmap GameProfessionArt::portrait(const QString& profession, const QString& appearance)
{
    return cached(portrait_path(profession, appearance));
}

QPixmap GameProfessionArt::emblem(const QString& profession)
{
    // Tests the list itself instead of going through school(), which would turn an unknown
    // profession into a request for a mortal emblem.
    if (!PROFESSIONS.contains(profession)) {
        return {};
    }
    return cached(QLatin1String(ROOT) + profession + QLatin1String("/emblem.png"));
}

QPixmap GameProfessionArt::avatar(const QString& profession, const QString& appearance)
{
    if (!is_person(appearance)) {
        return emblem(profession);
    }
    return cached(QLatin1String(ROOT) + school(profession) + QLatin1Char('/') + appearance +
                  QLatin1String("_avatar.png"));
}

QPixmap GameProfessionArt::entity_avatar(const QJsonObject& entity)
{
    // The key's presence decides, not its value: an empty appearance_id still wins over
    // appearance, and avatar then answers with the emblem.
    const QString appearance =
        entity.contains("appearance_id") ? json::text(entity, "appearance_id") : json::text(entity, "appearance");
    return avatar(json::text(entity, "profession"), appearance);
}

QPixmap GameProfessionArt::hud_avatar(const QString& profession, const QString& appearance)
{
    if (!is_person(appearance)) {
        return emblem(profession);
    }
    const QPixmap close_up =
        cached(QLatin1String(HUD_ROOT) + school(profession) + QLatin1Char('_') + appearance + QLatin1String(".png"));
    return close_up.isNull() ? avatar(profession, appearance) : close_up;
}

GamePictureView* GameProfessionArt::image(const QPixmap& picture, QSize minimum_size)
{
    // Created without a parent, so the caller must give it one or delete it.
    auto* view = new GamePictureView;
    view->setMinimumSize(minimum_size);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->set_picture(picture);
    return view;
}

void GameProfessionArt::_style_once(QAbstractButton* button)
{
    button->setProperty(STYLED_MARK, true);
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setFlat(true);
    }
    // One empty look for every state (normal, hover, pressed, disabled, focus): the avatar
    // picture is the whole button.
    button->setStyleSheet(
        QStringLiteral("QAbstractButton, QAbstractButton:hover, QAbstractButton:pressed, "
                       "QAbstractButton:hover:pressed, QAbstractButton:disabled, "
                       "QAbstractButton:focus { background: transparent; border: none; }"));
    button->setFocusPolicy(Qt::NoFocus);
    GamePictureView* badge = image({}, QSize(BADGE_SIDE, BADGE_SIDE));
    // A reparented widget stays hidden until shown, so the badge appears when apply_avatar makes
    // it visible.
    badge->setParent(button);
    badge->setObjectName(BADGE_NAME);
    GameResizeHook::bottom_right(badge, QSize(BADGE_SIDE, BADGE_SIDE), BADGE_OVERHANG);
    // The callback may run before an avatar is set: the property is then empty and fit_avatar_icon
    // returns.
    GameResizeHook::attach(button, badge, [button](QSize size) { fit_avatar_icon(button, size); });
}

void GameProfessionArt::apply_avatar(QAbstractButton* button, const QString& profession, const QString& appearance)
{
    if (button == nullptr) {
        return;
    }
    // Without the mark, every call would add another badge and another resize hook.
    if (!button->property(STYLED_MARK).toBool()) {
        _style_once(button);
    }
    if (auto* badge = button->findChild<GamePictureView*>(BADGE_NAME, Qt::FindDirectChildrenOnly)) {
        const QPixmap mark = emblem(profession);
        badge->set_picture(mark);
        // A profession without an emblem hides the badge, so none lingers when a button changes
        // from a school to the mortal.
        badge->setVisible(!mark.isNull());
        badge->raise();
    }
    const QPixmap picture = avatar(profession, appearance);
    // With no avatar to show, the button keeps its text, icon and tooltip; the styling and the
    // badge have been applied by then.
    if (picture.isNull()) {
        return;
    }
    button->setText({});
    // Must come before fit_avatar_icon, which reads the picture from this property.
    button->setProperty(AVATAR_PROPERTY, picture);
    button->setToolTip(QStringLiteral("查看人物信息"));
    fit_avatar_icon(button, button->size());
}
