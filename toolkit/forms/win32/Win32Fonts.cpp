// The fonts that controls are lettered in: the design's face where it draws
// the program's texts at the height asked for, a stand-in where not.
#include "Win32Forms.h"

#include "Faces.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

UniqueFont CreateFace(const TFontDef &def, const wchar_t *face, UINT dpi, BYTE charset)
{
    LOGFONTW font{};
    font.lfHeight = Scaled(def.height, dpi);
    font.lfWeight = def.style == fsBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring_view(face).substr(0, LF_FACESIZE - 1).copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&font));
}

// Whether the font can letter the program's Cyrillic texts at the height
// asked for: a bitmap face comes in a few sizes only, and one far from the
// height would not scale with the display.
bool DrawsCyrillicAt(HFONT font, int height)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    FONTSIGNATURE signature{};
    const int charset = GetTextCharsetInfo(dc, &signature, 0);
    if (charset != RUSSIAN_CHARSET && (signature.fsCsb[0] & FS_CYRILLIC) == 0) {
        return false;
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if ((metrics.tmPitchAndFamily & TMPF_VECTOR) != 0) {
        return true; // outlines scale to any height
    }
    const int wanted = std::abs(height);
    return std::abs(metrics.tmHeight - metrics.tmInternalLeading - wanted) <= std::max(1, wanted / 8);
}

// Whether the font mapper gave the face asked for rather than another.
bool IsFace(HFONT font, const wchar_t *face)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    wchar_t realised[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, realised);
    return lstrcmpiW(realised, face) == 0;
}

struct FaceChoice {
    std::wstring face;
    BYTE charset;
};

// How many pixels "Вычислить" inks in a font.
int InkOf(HFONT font)
{
    const MemoryDC dc(nullptr);
    const Selected selected(dc, font);
    constexpr wchar_t sample[] = L"Вычислить";
    constexpr int length = static_cast<int>(std::size(sample) - 1);
    SIZE extent{};
    GetTextExtentPoint32W(dc, sample, length, &extent);
    BITMAPINFO format{};
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), extent.cx, -extent.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    const UniqueBitmap canvas(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas) {
        return 0;
    }
    const Selected drawnOn(dc, canvas.get());
    const RECT all{0, 0, extent.cx, extent.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, sample, length);
    GdiFlush();
    const auto *pixels = static_cast<const DWORD *>(bits);
    const auto count = static_cast<std::size_t>(extent.cx) * static_cast<std::size_t>(extent.cy);
    return static_cast<int>(std::count_if(pixels, pixels + count, [](DWORD pixel) { return (pixel & 0xFF) < 0x80; }));
}

// Whether a bold face is drawn bold: with clearly more ink than its regular
// weight (Wine draws Tahoma's bold about as thin as its regular).
bool DrawsBold(const TFontDef &def, const wchar_t *face, UINT dpi, BYTE charset)
{
    if (def.style != fsBold) {
        return true;
    }
    TFontDef regular = def;
    regular.style = fsRegular;
    const int bold = InkOf(CreateFace(def, face, dpi, charset).get());
    return bold * 10 > InkOf(CreateFace(regular, face, dpi, charset).get()) * 12;
}

FaceChoice ChooseFace(const TFontDef &def, UINT dpi)
{
    const std::wstring face = Widen(def.name);
    const int height = Scaled(def.height, dpi);
    if (DrawsCyrillicAt(CreateFace(def, face.c_str(), dpi, DEFAULT_CHARSET).get(), height)
        && DrawsBold(def, face.c_str(), dpi, DEFAULT_CHARSET)) {
        return {face, DEFAULT_CHARSET};
    }
    // The face's Cyrillic version, where one is installed; where the mapper
    // would put some other face in its place, or the face has no size near
    // the height, its stand-ins, the classic faces of Windows' own dialogs
    // that carry Cyrillic (for MS Sans Serif its TrueType redrawing, then
    // Tahoma), where the bold is drawn bold. (Under Wine the mapper's choice
    // can be a host font whose positioning tables Wine's edit control
    // crashes on; for bold captions, which no edit control letters, it is
    // the last resort.)
    std::vector<std::wstring> candidates{face};
    if (const FaceStandIns *row = StandInsFor(def.name)) {
        for (const std::string_view standIn : row->windows) {
            candidates.push_back(Widen(standIn));
        }
    }
    for (const std::wstring &candidate : candidates) {
        const UniqueFont cyrillic = CreateFace(def, candidate.c_str(), dpi, RUSSIAN_CHARSET);
        if (IsFace(cyrillic.get(), candidate.c_str()) && DrawsCyrillicAt(cyrillic.get(), height)
            && DrawsBold(def, candidate.c_str(), dpi, RUSSIAN_CHARSET)) {
            return {candidate, RUSSIAN_CHARSET};
        }
    }
    return {face, RUSSIAN_CHARSET};
}

} // namespace

UniqueFont MakeFont(const TFontDef &def, UINT dpi)
{
    // Controls share a few fonts, and asking the mapper is most of what
    // start-up costs, so each font and resolution is chosen once.
    using Key = std::tuple<std::string, int, int, UINT>;
    static std::map<Key, FaceChoice> chosen;
    const Key key{def.name, def.height, static_cast<int>(def.style), dpi};
    auto found = chosen.find(key);
    if (found == chosen.end()) {
        const StartupStep step("faces chosen");
        found = chosen.emplace(key, ChooseFace(def, dpi)).first;
    }
    return CreateFace(def, found->second.face.c_str(), dpi, found->second.charset);
}
