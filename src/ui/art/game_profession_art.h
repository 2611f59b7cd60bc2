#pragma once

#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class GamePictureView;
class QAbstractButton;

// Portraits, emblems, avatars and HUD close-ups of the professions, and the picture views
// and avatar buttons made from them. Only the four schools have art of their own; any other
// profession (the empty one included) wears the mortal's pictures and has no emblem. Pictures
// are cached by path for the whole run, a missing one as a null picture that is not tried
// again. Functions only; no instance.
class GameProfessionArt {
public:
    static constexpr const char* ROOT = "assets/characters/professions/";
    static constexpr const char* HUD_ROOT = "assets/ui/ink_pixel/header/avatars/";
    static constexpr const char* MORTAL = "mortal";
    static constexpr const char* STYLED_MARK = "profession_avatar_styled";
    static constexpr const char* BADGE_NAME = "ProfessionBadge";
    static constexpr int BADGE_SIDE = 30;
    static constexpr int BADGE_OVERHANG = 2;
    static const QStringList PROFESSIONS;

    // The profession when it is one of the four schools, else "mortal".
    static QString school(const QString& profession);
    // "female" gives the female picture, any other appearance the male one.
    static QString portrait_path(const QString& profession, const QString& appearance);
    static QPixmap portrait(const QString& profession, const QString& appearance);
    static QPixmap emblem(const QString& profession);
    // For "male" or "female" the school's avatar; for any other appearance the emblem.
    static QPixmap avatar(const QString& profession, const QString& appearance);
    // avatar of the record's `profession` and `appearance_id` (else `appearance`).
    static QPixmap entity_avatar(const QJsonObject& entity);
    // For "male" or "female" the school's HUD close-up, else its avatar when the close-up is
    // missing; for any other appearance the emblem.
    static QPixmap hud_avatar(const QString& profession, const QString& appearance);

    // A new picture view of that minimum size; the picture may be null and set later.
    static GamePictureView* image(const QPixmap& picture, QSize minimum_size);
    // Turns the button into an avatar button with the profession's emblem as a corner badge.
    static void apply_avatar(QAbstractButton* button, const QString& profession, const QString& appearance);

    // The picture cache, open to callers that load a picture elsewhere (a loader thread)
    // and store it under its path so later requests find it.
    static QPixmap cached(const QString& path);
    // Whether the path was loaded (or found missing) already, without loading it.
    static bool has_cached(const QString& path) { return _textures().contains(path); }
    static void store(const QString& path, const QPixmap& picture);

    GameProfessionArt() = delete;

private:
    static QHash<QString, QPixmap>& _textures();
    static QString _picture_name(const QString& appearance);
    static void _style_once(QAbstractButton* button);
};
