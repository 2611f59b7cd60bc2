#pragma once

#include "features/cultivation/zhuji_page_base.h"
#include "ui/pages/game_menu_page.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

class QScrollArea;

// The menu page of the foundation-stage pages (`artifact`, `gongfa`, chosen by `page_kind`):
// the kind's background under a dark shade, an optional back header and a scrolling body in
// which it mounts the kind's page, narrow or wide by its width. The back header returns to
// `character` unless the host says otherwise.
class zhuji_menu_page : public GameMenuPage {
    Q_OBJECT
public:
    static constexpr double WIDE_WIDTH = 980.0;
    static const QHash<QString, QString> TITLES;
    static const QHash<QString, QString> BACKGROUNDS;
    // The shared look of the foundation pages, a style sheet under the resource root.
    static constexpr const char* THEME_PATH = "themes/native_ui.qss";

    explicit zhuji_menu_page(const QString& kind = QStringLiteral("artifact"), QWidget* parent = nullptr);

    QString page_kind;
    bool at_library() const { return _at_library; }
    void set_at_library(bool value) override;
    zhuji_page_base* panel() const { return _panel; }

    void configure(std::shared_ptr<GamePlayerState> state) override;
    void activate() override;
    void deactivate() override;
    QString title_text() const { return TITLES.value(page_kind); }
    // The wide rule on a width (0 when unknown).
    static bool wide_for(double width, bool landscape);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _enter();
    void _mount();
    bool _wide() const;
    void _follow_width();

    bool _entered = false;
    bool _at_library = false;
    QPixmap _background;
    // The background scaled to cover the page, and the page size it was scaled for.
    QPixmap _cover;
    QSize _cover_for;
    QScrollArea* _scroll = nullptr;
    QPointer<zhuji_page_base> _panel;
};
