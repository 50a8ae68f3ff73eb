/*
 * Moves the park on and draws it from two window timers. One timer ticks the model; the other
 * takes a snapshot and invalidates the window, and painting reads only that copy. Messages find
 * the object through a pointer in the window's user data, stored at WM_NCCREATE and cleared before
 * the window or the object goes. All of this runs on the thread that created the window, which
 * must also pump its messages, so ticking and drawing never overlap.
 */
#include "sim/parksim/win32/ParkWindow.h"

#include <algorithm>

#include "sim/parksim/ParkText.h"

namespace vextor::parksim {

namespace {

constexpr wchar_t kWindowClass[] = L"ParksimWindow";
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT_PTR kRedrawTimer = 2;
// Whole milliseconds, the remainder dropped. SetTimer raises periods under 10 ms to 10, so this
// timer cannot exceed 100 ticks a second.
constexpr UINT kTickMilliseconds = 1000 / sim::ParkModel::kTicksPerSecond;
constexpr UINT kRedrawMilliseconds = 250;
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kMargin = 10;
constexpr int kLineHeight = 16;
constexpr int kNewsLines = 5;

constexpr COLORREF kBackground = RGB(0x1E, 0x26, 0x2E);
constexpr COLORREF kBand = RGB(0x12, 0x18, 0x1E);
constexpr COLORREF kText = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kDim = RGB(0x9A, 0xA6, 0xB0);
constexpr COLORREF kGood = RGB(0x5A, 0xD6, 0x5A);
constexpr COLORREF kBad = RGB(0xFF, 0x5A, 0x5A);

// A COLORREF keeps red in its low byte, the reverse of 0xRRGGBB: 0xFF5A00 becomes 0x005AFF.
COLORREF FromRgb(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The view's texts are Latin-1, as the game's.
void Text(HDC dc, int x, int y, COLORREF colour, const std::string& text) {
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

void Fill(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

}  // namespace

// The first snapshot is taken before the window exists, because UpdateWindow below paints at once,
// ahead of the first redraw timer. If creation fails no timer is started and Created() returns
// false.
ParkWindow::ParkWindow(sim::ParkModel& model, const std::string& title, bool paused)
    : m_model(model), m_park(model.Snapshot()) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ParkWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    // The result is not tested here: without a registered class the window creation below fails,
    // and that is what the caller checks.
    RegisterClassExW(&wc);
    // A negative height asks for a character height of 12 pixels; a positive one would include the
    // internal leading.
    m_body = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0,
                         L"Tahoma");
    m_heading = CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0,
                            L"Tahoma");
    // The narrow class name must match kWindowClass. The ANSI call is used for the narrow title,
    // while the class registered with the wide call keeps the window a Unicode one. The last
    // argument, `this`, is what Proc picks up at WM_NCCREATE.
    m_hwnd = CreateWindowExA(0, "ParksimWindow", title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, kWindowWidth, kWindowHeight, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
    if (!m_hwnd) {
        return;
    }
    // When paused only the ticking stops; the view is still refreshed from the model.
    if (!paused) {
        SetTimer(m_hwnd, kTickTimer, kTickMilliseconds, nullptr);
    }
    SetTimer(m_hwnd, kRedrawTimer, kRedrawMilliseconds, nullptr);
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    UpdateWindow(m_hwnd);
}

// Clearing the user data first sends the messages of DestroyWindow to the default handler, so none
// reaches an object being torn down and no quit message is posted. After the user has closed the
// window m_hwnd is already null and only the fonts remain to be freed.
ParkWindow::~ParkWindow() {
    if (m_hwnd) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    DeleteObject(m_body);
    DeleteObject(m_heading);
}

LRESULT CALLBACK ParkWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ParkWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, and WM_NCDESTROY arrives
    // after the pointer is cleared; both take the default path.
    if (!self) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // CreateWindowExA has not returned yet during the first messages, and OnMessage needs the
    // handle for its own calls.
    if (!self->m_hwnd) {
        self->m_hwnd = hwnd;
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT ParkWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTickTimer) {
                m_model.Tick();
            } else if (wParam == kRedrawTimer) {
                m_park = m_model.Snapshot();
                InvalidateRect(m_hwnd, nullptr, FALSE);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_hwnd, &ps);
            RECT area;
            GetClientRect(m_hwnd, &area);
            // Drawn off screen first, so the view does not flicker.
            HDC memory = CreateCompatibleDC(dc);
            // Made from the window's DC, because a new memory DC holds a monochrome bitmap and
            // would yield another one.
            HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
            HGDIOBJ previous = SelectObject(memory, bitmap);
            Paint(memory, area);
            BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
            // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
            // first.
            SelectObject(memory, previous);
            DeleteObject(bitmap);
            DeleteDC(memory);
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Reports the background as erased. Paint fills the whole client area, and an erase
            // before it would show as flicker.
            return 1;
        case WM_DESTROY:
            // Reached when the user closes the window. The null handle keeps the destructor from
            // destroying it again, and the quit message makes GetMessageW return 0, which ends the
            // loop in main.
            KillTimer(m_hwnd, kTickTimer);
            KillTimer(m_hwnd, kRedrawTimer);
            SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
            m_hwnd = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

// The header and counts sit at fixed heights from the top and the news is anchored to the bottom,
// so the ride list gets whatever height is left and is cut off when that runs out.
void ParkWindow::Paint(HDC dc, const RECT& area) {
    Fill(dc, area, kBackground);
    SetBkMode(dc, TRANSPARENT);
    const sim::ParkSnapshot& park = m_park;

    RECT header{0, 0, area.right, 58};
    Fill(dc, header, kBand);
    SelectObject(dc, m_heading);
    Text(dc, kMargin, 6, kText, FormatDate(park));
    Text(dc, area.right / 2, 6, kText,
         PrintableText(park.weather) + "  " + std::to_string(park.temperature) + " C");
    SelectObject(dc, m_body);
    Text(dc, kMargin, 34, park.cashTenths < 0 ? kBad : kText,
         "Cash " + FormatMoney(park.cashTenths));
    Text(dc, 190, 34, kText, "Park rating " + std::to_string(park.rating));
    Text(dc, 330, 34, park.open ? kGood : kBad, park.open ? "Park OPEN" : "Park CLOSED");
    Text(dc, 450, 34, kText, "Entry fee " + FormatMoney(park.entryFeeTenths));

    int y = 68;
    Text(dc, kMargin, y, kText,
         "Guests " + std::to_string(park.guests) + "   Staff " + std::to_string(park.staff) +
             "   Happiness " + std::to_string(park.averageHappiness) + "   Litter " +
             std::to_string(park.litter));
    y += kLineHeight + 6;
    // Seven line heights, 112 pixels, are kept for the message, the news and their spacing. In a
    // client area 560 high the news starts at 448; rides start at 90, and 22 rows fit, the last
    // one ending at 442.
    const int newsTop = area.bottom - (kNewsLines + 2) * kLineHeight;
    for (const sim::RideSummary& ride : park.rides) {
        if (y + kLineHeight > newsTop) {
            break;
        }
        std::string line = PrintableText(ride.name) + " (" + ride.kind + ")  " +
                           (ride.open ? "open" : "closed") +
                           (ride.brokenDown ? "  BROKEN DOWN" : "") + "  " +
                           FormatMoney(ride.priceTenths) + "  age " + FormatAge(ride.ageMonths);
        Text(dc, kMargin, y, ride.brokenDown ? kBad : kText, line);
        y += kLineHeight;
    }

    RECT news{0, newsTop - 4, area.right, area.bottom};
    Fill(dc, news, kBand);
    y = newsTop;
    Text(dc, kMargin, y, FromRgb(ColourRgb(ColourOf(park.latestMessage))),
         "Message: " + PrintableText(park.latestMessage.text));
    y += kLineHeight + 4;
    // The list may hold fewer entries than there are lines; beyond five, only the first five are
    // drawn.
    const std::size_t shown = std::min<std::size_t>(park.news.size(), kNewsLines);
    for (std::size_t i = 0; i < shown; ++i) {
        Text(dc, kMargin, y, FromRgb(ColourRgb(ColourOf(park.news[i]))),
             PrintableText(park.news[i].text));
        y += kLineHeight;
    }
    SetTextColor(dc, kDim);
}

}  // namespace vextor::parksim
