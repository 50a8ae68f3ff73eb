#pragma once

#include <windows.h>

#include <string>

#include "sim/ParkModel.h"

namespace vextor::parksim {

// The simulated game's window on Windows: titled like the game's, it moves the park on from a
// timer and draws a live view of it with GDI.
class ParkWindow {
public:
    ParkWindow(sim::ParkModel& model, const std::string& title, bool paused);
    ~ParkWindow();
    ParkWindow(const ParkWindow&) = delete;
    ParkWindow& operator=(const ParkWindow&) = delete;

    bool Created() const { return m_hwnd != nullptr; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area);

    sim::ParkModel& m_model;
    HWND m_hwnd = nullptr;
    HFONT m_body = nullptr;
    HFONT m_heading = nullptr;
    sim::ParkSnapshot m_park;
};

}  // namespace vextor::parksim
