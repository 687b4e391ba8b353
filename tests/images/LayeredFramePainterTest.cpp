// The frame painted as a per-pixel-alpha layered window, and seen on the
// screen over the desktop.
#include <gtest/gtest.h>
#include <png.h>

#include <memory>

#include "Fixtures.h"
#include "desktop/Desktop.h"
#include "gdi/Surface.h"
#include "images/ResourceImage.h"
#include "launcher/LorvaneApp.h"
#include "win32/Window.h"

using namespace fixtures;

namespace {

// Expected wherever the frame is fully transparent; screen pixels are compared to it as whole
// words, alpha included.
constexpr uint32_t kDesktop = 0xFF008080u;

// The frame PNG's own pixels, straight BGRA, as the file holds them.
std::vector<uint32_t> FramePixels() {
  const std::vector<uint8_t> file = ReadFile(LORVANE_RESOURCES "/130.png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, file.data(), file.size());
  // The format is set after the header is read so finish_read converts to BGRA. A stride of 0
  // packs the rows, putting pixel (x, y) at y * width + x, and on a little-endian machine each
  // word reads as 0xAARRGGBB.
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  return pixels;
}

// Scales each colour channel by alpha with rounding and keeps alpha: channel 200 at alpha 128
// gives (25600 + 127) / 255 = 100.
uint32_t Premultiplied(uint32_t p) {
  const uint32_t a = p >> 24;
  uint32_t out = a << 24;
  for (int shift = 0; shift < 24; shift += 8) out |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
  return out;
}

class LayeredFrame : public ::testing::Test {
 protected:
  // Both managers are reset so each test starts with no windows, and GDI+ is started before the
  // image is loaded. The blend takes its alpha from the pixels alone, its constant alpha being
  // 255.
  void SetUp() override {
    winsim::ResetWindowManager();
    winsim::ResetDesktop();
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    m_frame.reset(LoadResourceImage(kFramePng, "PNG", nullptr));
    theApp.m_blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    theApp.m_nFrameWidth = static_cast<int>(m_frame->GetWidth());
    theApp.m_nFrameHeight = static_cast<int>(m_frame->GetHeight());
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "LayeredFrameTest";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    // The image is released before GdiplusShutdown, as GDI+ objects must not outlive it.
    m_frame.reset();
    Gdiplus::GdiplusShutdown(m_token);
    winsim::ResetWindowManager();
  }
  HWND Window(DWORD exStyle, int w, int h) {
    return CreateWindowExA(exStyle, "LayeredFrameTest", "", WS_POPUP | WS_VISIBLE, 300, 150, w, h, nullptr, nullptr,
                           nullptr, nullptr);
  }
  // Dereferences without a check; the test that expects no surface reads layeredSurface itself.
  static const winsim::Surface& Layered(HWND hwnd) { return *winsim::FindWindowObject(hwnd)->layeredSurface; }

  ULONG_PTR m_token = 0;
  std::unique_ptr<Gdiplus::Image> m_frame;
};

TEST_F(LayeredFrame, TheWindowShowsThePremultipliedImageWhereItStands) {
  HWND hwnd = Window(0, 1240, 800);
  const Live before = Live::Now();
  theApp.PaintLayeredFrame(m_frame.get(), 1240, 800, hwnd);
  EXPECT_EQ(Live::Now(), before);
  // Created with no extended style, the window gains WS_EX_LAYERED.
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  // The position stays at 300, 150 and the painted size is taken: 300 + 1240 = 1540 and 150 + 800
  // = 950.
  EXPECT_EQ(rc.left, 300); EXPECT_EQ(rc.top, 150); EXPECT_EQ(rc.right, 1540); EXPECT_EQ(rc.bottom, 950);

  const std::vector<uint32_t> png = FramePixels();
  const winsim::Surface& shown = Layered(hwnd);
  size_t mismatches = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1240; ++x) mismatches += shown.Raw(x, y) != Premultiplied(png[static_cast<size_t>(y * 1240 + x)]);
  EXPECT_EQ(mismatches, 0u);
}

TEST_F(LayeredFrame, OnTheScreenTheOutsideIsClearTheEdgesSoftAndTheBodyOpaque) {
  HWND hwnd = Window(0, 1240, 800);
  theApp.PaintLayeredFrame(m_frame.get(), 1240, 800, hwnd);
  const std::vector<uint32_t> png = FramePixels();
  const std::vector<uint32_t> screen = winsim::ComposeScreen();
  size_t outside = 0, soft = 0, body = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1240; ++x) {
      const uint32_t own = png[static_cast<size_t>(y * 1240 + x)];
      // The screen is 1920 pixels wide, and the window's pixel (x, y) stands at (x + 300, y +
      // 150).
      const uint32_t seen = screen[static_cast<size_t>((y + 150) * 1920 + x + 300)];
      const uint32_t a = own >> 24;
      // Alpha 0 must show the desktop, alpha 255 the image's own colour, and partial alpha a blend
      // that is neither.
      if (a == 0) outside += seen == kDesktop;
      else if (a == 255) body += seen == (own | 0xFF000000u);
      else soft += seen != kDesktop && seen != own;
      // A click falls through exactly where nothing shows.
      if ((x * 7 + y * 13) % 97 == 0) {
        // About one pixel in 97 is sampled; a hit is reported exactly where alpha is not zero.
        EXPECT_EQ(winsim::LayeredWindowHitsPoint(hwnd, {x + 300, y + 150}), a != 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(outside, 100000u);
  EXPECT_GT(soft, 1000u);
  EXPECT_GT(body, 400000u);
  size_t transparentInPng = 0, softInPng = 0, opaqueInPng = 0;
  // Alpha % 255 != 0 counts alphas from 1 to 254. Equal counts mean every pixel of each kind
  // passed its check above.
  for (uint32_t p : png) transparentInPng += (p >> 24) == 0, softInPng += (p >> 24) % 255 != 0, opaqueInPng += (p >> 24) == 255;
  EXPECT_EQ(outside, transparentInPng);
  EXPECT_EQ(soft, softInPng);
  EXPECT_EQ(body, opaqueInPng);
}

TEST_F(LayeredFrame, ALayeredWindowKeepsItsStyleAndOtherSizesCropOrPad) {
  // The existing style must survive intact, with WS_EX_TOOLWINDOW kept alongside WS_EX_LAYERED.
  const DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
  HWND hwnd = Window(exStyle, 10, 10);
  theApp.PaintLayeredFrame(m_frame.get(), 1300, 700, hwnd);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)), exStyle);
  const winsim::Surface& shown = Layered(hwnd);
  ASSERT_EQ(shown.width, 1300);
  ASSERT_EQ(shown.height, 700);
  const std::vector<uint32_t> png = FramePixels();
  // The 1240 x 800 image is cropped to 700 rows, and columns from 1240 to 1299 are padded with
  // zero.
  EXPECT_EQ(shown.Raw(1239, 699), Premultiplied(png[699 * 1240 + 1239]));
  for (int y = 0; y < 700; y += 50) EXPECT_EQ(shown.Raw(1260, y), 0u) << "beyond the image is clear";
}

// A size that is not positive makes no surface: the window is layered with
// nothing to show, as when its surface cannot be made, and nothing is
// allocated or written for it.
TEST_F(LayeredFrame, ASizeThatIsNotPositivePaintsNothing) {
  // Each negative or zero width and height, alone and together.
  const SIZE sizes[] = {{1240, -800}, {-1240, 800}, {-1240, -800}, {0, 800}, {1240, 0}};
  for (const SIZE& size : sizes) {
    HWND hwnd = Window(0, 1240, 800);
    const Live before = Live::Now();
    theApp.PaintLayeredFrame(m_frame.get(), size.cx, size.cy, hwnd);
    EXPECT_EQ(Live::Now(), before) << size.cx << " x " << size.cy;
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(winsim::FindWindowObject(hwnd)->layeredSurface, nullptr) << size.cx << " x " << size.cy;
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // The window keeps its position even though nothing is painted.
    EXPECT_EQ(rc.left, 300);
    EXPECT_EQ(rc.top, 150);
    // Each case uses a fresh window, and this one is removed before the next.
    DestroyWindow(hwnd);
  }
}

}  // namespace
