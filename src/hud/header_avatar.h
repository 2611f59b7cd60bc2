#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

class QAbstractButton;

// Turns a button into the player's avatar: a round portrait of the profession and
// appearance inside an ornamental frame, the profession's emblem and the realm caption.
// The layers are made on the first apply and only refilled after that; an apply with the
// identity already shown does nothing, so it may run on every world frame.
class header_avatar {
public:
    static constexpr const char* FRAME_PATH = "assets/ui/ink_pixel/header/frame.png";
    static constexpr const char* IDENTITY_PROPERTY = "header_avatar_identity";
    static constexpr const char* PORTRAIT = "HeaderAvatarPortrait";
    static constexpr const char* ORNAMENT = "HeaderAvatarOrnament";
    static constexpr const char* EMBLEM = "HeaderAvatarEmblem";
    static constexpr const char* CAPTION = "HeaderAvatarCaption";
    static constexpr int SHORT_REALM = 5;

    static void apply(QAbstractButton* button, const QString& profession, const QString& appearance,
                      const QString& realm);
    // The frame picture, or a drawn ring when the packaged one is missing.
    static QPixmap frame_picture();

    header_avatar() = delete;

private:
    static void _add_layers(QAbstractButton* button);
};
