#pragma once
// An entity or layer colour: by layer, by block, an index of the 256-colour
// palette (1 to 255), or a true colour (red, green, blue).

#include "platform/arx/Adesk.h"
#include "platform/arx/base/AcadErrorStatus.h"

namespace AcCm {
enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kForeground = 0xC5, kNone = 0xC8 };
}

class AcCmColor {
public:
    AcCmColor() = default;

    AcCm::ColorMethod colorMethod() const { return m_method; }
    Acad::ErrorStatus setColorMethod(AcCm::ColorMethod method);

    bool isByLayer() const { return m_method == AcCm::kByLayer; }
    bool isByBlock() const { return m_method == AcCm::kByBlock; }
    bool isByColor() const { return m_method == AcCm::kByColor; }
    bool isByACI() const { return m_method == AcCm::kByACI || m_method == AcCm::kForeground; }
    bool isForeground() const { return m_method == AcCm::kForeground; }
    bool isNone() const { return m_method == AcCm::kNone; }

    // 256 by layer, 0 by block, 1..255 palette; a true colour reports the
    // index it was given with it (7 when none).
    Adesk::UInt16 colorIndex() const;
    // 0 by block, 256 by layer, 1..255 palette index, 257 none; anything else
    // is refused with eInvalidInput.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const { return static_cast<Adesk::UInt8>(m_rgb >> 16); }
    Adesk::UInt8 green() const { return static_cast<Adesk::UInt8>(m_rgb >> 8); }
    Adesk::UInt8 blue() const { return static_cast<Adesk::UInt8>(m_rgb); }
    // 0x00RRGGBB, as group 420 stores it.
    Adesk::UInt32 rgb() const { return m_rgb; }

    bool operator==(const AcCmColor& o) const;
    bool operator!=(const AcCmColor& o) const { return !(*this == o); }

private:
    AcCm::ColorMethod m_method = AcCm::kByLayer;
    Adesk::UInt16 m_index = 256;
    Adesk::UInt32 m_rgb = 0;
};
