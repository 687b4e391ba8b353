// The application icon drawn as the skin draws it: the image nearest the
// size, through its alpha channel.
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace fixtures;

namespace {

constexpr COLORREF kGrey = RGB(90, 90, 90);

// The 32 x 32 image's own pixel (straight BGRA) from the icon file.
uint32_t IconPixel(int x, int y) {
  const std::vector<uint8_t> file = ReadFile(LORVANE_RESOURCES "/128.ico");
  const uint32_t offset = file[18] | (file[19] << 8) | (file[20] << 16) | (static_cast<uint32_t>(file[21]) << 24);
  const size_t at = offset + 40 + static_cast<size_t>((31 - y) * 32 + x) * 4;
  return file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (static_cast<uint32_t>(file[at + 3]) << 24);
}

TEST(Icon, DrawnAtEitherSizeThroughItsAlpha) {
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIcon));
  ASSERT_NE(icon, nullptr);
  for (int size : {16, 32}) {
    Canvas canvas(40, 40, kGrey);
    const Live before = Live::Now();
    ASSERT_TRUE(::DrawIconEx(*canvas.dc(), 4, 5, icon, size, size, 0, nullptr, DI_NORMAL)) << size;
    EXPECT_EQ(Live::Now(), before);
    EXPECT_EQ(canvas.At(4, 5), kGrey) << "the round icon's corner is clear";
    EXPECT_EQ(canvas.At(3, 5 + size / 2), kGrey) << "nothing left of the icon";
    EXPECT_EQ(canvas.At(4 + size, 5 + size / 2), kGrey) << "nothing right of the icon";
    EXPECT_NE(canvas.At(4 + size / 2, 5 + size / 2), kGrey) << size;
  }
  Canvas canvas(40, 40, kGrey);
  ::DrawIconEx(*canvas.dc(), 4, 5, icon, 32, 32, 0, nullptr, DI_NORMAL);
  const uint32_t own = IconPixel(16, 20);
  ASSERT_EQ(own >> 24, 255u);
  EXPECT_EQ(canvas.At(20, 25), RGB((own >> 16) & 0xFF, (own >> 8) & 0xFF, own & 0xFF));
}

}  // namespace

namespace {

// How wide the icon comes out: the columns of its middle row that are not
// the background.
int DrawnWidth(HICON icon) {
  Canvas canvas(40, 40, kGrey);
  if (!::DrawIconEx(*canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL)) return -1;
  int right = 0;
  for (int x = 0; x < 40; ++x)
    if (canvas.At(x, 8) != kGrey || canvas.At(x, 16) != kGrey) right = x + 1;
  return right;
}

// An icon loaded or copied at a size is drawn at that size by default, and
// is the caller's to destroy; the icon LoadIcon shares is not.
TEST(Icon, LoadedOrCopiedAtASizeIsAPrivateIconOfThatSize) {
  HICON small = static_cast<HICON>(
      ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIcon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  ASSERT_NE(small, nullptr);
  EXPECT_LE(DrawnWidth(small), 16);
  EXPECT_GT(DrawnWidth(small), 8);
  HICON large = static_cast<HICON>(::CopyImage(small, IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(large, nullptr);
  EXPECT_GT(DrawnWidth(large), 16);
  HICON again = static_cast<HICON>(::CopyImage(large, IMAGE_ICON, 0, 0, LR_COPYDELETEORG));
  EXPECT_EQ(DrawnWidth(again), DrawnWidth(small) * 2);
  EXPECT_EQ(DrawnWidth(large), -1) << "the original went with LR_COPYDELETEORG";
  EXPECT_TRUE(::DestroyIcon(small));
  EXPECT_TRUE(::DestroyIcon(again));
  EXPECT_EQ(DrawnWidth(small), -1);
  HICON shared = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIcon));
  EXPECT_TRUE(::DestroyIcon(shared));
  EXPECT_GT(DrawnWidth(shared), 0);
  EXPECT_EQ(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kMissing), IMAGE_ICON, 16, 16, 0), nullptr);
}

}  // namespace
