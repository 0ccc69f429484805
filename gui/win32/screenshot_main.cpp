// plenthor-screenshot.exe: shows the window at its designed size and then enlarged to all five
// panels, and saves both pictures side by side as one PNG.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <vector>

#include "app/png_writer.hpp"
#include "core/rgb_image.hpp"
#include "gui/win32/win32_form.hpp"
#include "runtime/windows/wide_text.hpp"

namespace {

using plenthor::core::RgbImage;

constexpr int kGap = 16;
constexpr plenthor::core::Rgb kBackground{255, 255, 255};

// Handles every message waiting, so the window has painted itself. Input is left in the queue: Wine
// keeps making mouse moves while the pointer lies over the window, and none of them changes a pixel.
void Pump(plenthor::gui::win32::Win32Form& form) {
  MSG message{};
  const UINT waiting = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT;
  while (PeekMessageW(&message, nullptr, 0, 0, waiting)) form.Dispatch(message);
}

RgbImage CaptureScreen(HWND window);

// The window as the screen shows it once it has stopped changing. Wine hands what a window paints to
// the X server while the thread waits idle, so each look waits for the queue first; two equal looks
// in a row mean everything painted has arrived.
RgbImage Capture(plenthor::gui::win32::Win32Form& form) {
  constexpr DWORD kIdleMilliseconds = 100;
  constexpr int kMostLooks = 50;
  RgbImage previous;
  for (int look = 0; look < kMostLooks; ++look) {
    Pump(form);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleMilliseconds, QS_ALLINPUT);
    RgbImage image = CaptureScreen(form.window());
    if (image.width() == previous.width() && image.height() == previous.height() && image.bytes() == previous.bytes()) {
      return image;
    }
    previous = std::move(image);
  }
  throw std::runtime_error("the window did not stop changing");
}

RgbImage CaptureScreen(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, outer.left, outer.top, SRCCOPY | CAPTUREBLT);
  SelectObject(memory, previous);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  RgbImage image(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < image.height(); ++y) {
    for (std::size_t x = 0; x < image.width(); ++x) {
      const std::uint8_t* pixel = pixels.data() + (y * image.width() + x) * 4;  // blue, green, red, unused
      image.Set(x, y, {pixel[2], pixel[1], pixel[0]});
    }
  }
  return image;
}

void Paste(RgbImage& target, const RgbImage& source, std::size_t left) {
  for (std::size_t y = 0; y < source.height(); ++y) {
    for (std::size_t x = 0; x < source.width(); ++x) target.Set(left + x, y, source.At(x, y));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plenthor-screenshot OUT.png\n");
    return 2;
  }
  try {
    // Nobody is there to dismiss an error box, so an error reading the settings goes to standard error.
    plenthor::gui::win32::Win32Form form(
        {.run_dialog = {},
         .show_error = [](const std::string& text) { std::fprintf(stderr, "Error: %s\n", text.c_str()); },
         .ask = {}});
    form.Show(SW_SHOWNORMAL);
    const RgbImage designed = Capture(form);

    const plenthor::form::ClientSize all_panels = plenthor::form::AllPanelsSize();
    RECT outer{0, 0, all_panels.width, all_panels.height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(form.window(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(form.window(), GWL_EXSTYLE)));
    SetWindowPos(form.window(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(form.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    const RgbImage enlarged = Capture(form);

    RgbImage both(designed.width() + kGap + enlarged.width(), std::max(designed.height(), enlarged.height()));
    for (std::size_t y = 0; y < both.height(); ++y) {
      for (std::size_t x = 0; x < both.width(); ++x) both.Set(x, y, kBackground);
    }
    Paste(both, designed, 0);
    Paste(both, enlarged, designed.width() + kGap);
    plenthor::app::WritePng(plenthor::runtime::Narrow(argv[1]), both);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Error: %s\n", error.what());
    return 1;
  }
  return 0;
}
