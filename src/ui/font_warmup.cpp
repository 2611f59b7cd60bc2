#include "ui/font_warmup.h"

#include "ui/hud_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

font_warmup::font_warmup() : _worker(&font_warmup::_run) {}

font_warmup::~font_warmup()
{
    _worker.join();
}

void font_warmup::_run()
{
    QFontDatabase::families();
    // Chinese text in the HUD font and in the application's own font, which falls back for it.
    const QString sample = QStringLiteral("账号登录");
    for (const QFont& font : {hud_font::bold(), QGuiApplication::font()}) {
        QFontMetrics(font).horizontalAdvance(sample);
    }
}
