#include "app/MainToolBar.h"

#include "platform/mfc/win/CMFCBars.h"

#include <QPainter>

#include <vector>

namespace {
struct Button {
    UINT id; // 0: a separator
    const char* glyph;
    QRgb colour;
};

constexpr QRgb kFile = 0xFF2F6DB5, kEdit = 0xFF4C8C3A, kView = 0xFF7A5AA8, kCheck = 0xFFB5762F, kCad = 0xFF8C3A3A;

const std::vector<Button> kBase = {
    {57600, "N", kFile}, {57601, "Ö", kFile}, {57603, "S", kFile}, {12208, "PV", kFile}, {0, nullptr, 0},
    {57643, "↶", kEdit}, {57644, "↷", kEdit}, {0, nullptr, 0},
    {57635, "X", kEdit}, {57634, "K", kEdit}, {57637, "E", kEdit}, {12322, "SE", kEdit}, {0, nullptr, 0},
    {57609, "DV", kFile}, {0, nullptr, 0},
    {12147, "◀", kView}, {12148, "▶", kView}, {0, nullptr, 0},
    {12107, "M", kCheck}, {12139, "AM", kCheck}, {12116, "II", kCheck}, {0, nullptr, 0},
    {12137, "K", kView},
};
const std::vector<Button> kCadButtons = {
    {0, nullptr, 0}, {12109, "C", kCad}, {30201, "Z", kCad}, {30203, "B", kCad}, {30209, "A", kCad},
    {12141, "St", kCad}, {0, nullptr, 0}, {12110, "L", kCad}, {30210, "F", kCad}, {0, nullptr, 0},
    {30211, "Zo", kCad}, {12140, "Ze", kCad}, {30200, "Su", kCad}, {0, nullptr, 0}, {12142, "Lö", kCad},
};
const std::vector<Button> kEnd = {{0, nullptr, 0}, {57664, "?", kView}};

void drawGlyph(QPainter& p, int x, const Button& b)
{
    const QRectF box(x + 1.5, 1.5, 17, 17);
    p.setPen(QPen(QColor::fromRgba(b.colour).darker(130), 1));
    p.setBrush(QColor::fromRgba(b.colour));
    p.drawRoundedRect(box, 3, 3);
    QFont font = p.font();
    font.setPixelSize(std::char_traits<char>::length(b.glyph) > 2 ? 8 : 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QString::fromUtf8(b.glyph));
}
} // namespace

void RegisterMainToolBar(bool withCad)
{
    std::vector<Button> buttons = kBase;
    if (withCad) buttons.insert(buttons.end(), kCadButtons.begin(), kCadButtons.end());
    buttons.insert(buttons.end(), kEnd.begin(), kEnd.end());

    std::vector<UINT> ids;
    int images = 0;
    for (const Button& b : buttons) {
        ids.push_back(b.id);
        if (b.id) ++images;
    }
    QImage strip(20 * images, 20, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    for (const Button& b : buttons) {
        if (!b.id) continue;
        drawGlyph(painter, x, b);
        x += 20;
    }
    painter.end();
    AfxRegisterToolBar(MainToolBarResource, ids, strip, CSize(20, 20));
}
