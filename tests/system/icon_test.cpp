// The desktop's icons: every PNG the install puts in the icon theme and the
// Windows icon, and the small sizes against the scalable icon rendered at
// their size.
#include <gtest/gtest.h>

#include <fx.h>
#include <FXPNGImage.h>  // fxloadPNG: not in fx.h

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

struct Image {
  FX::FXColor* pixels = nullptr;
  FX::FXint width = 0, height = 0;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() { FX::fxfree(reinterpret_cast<void**>(&pixels)); }
};

bool load(const std::string& path, Image& image) {
  FX::FXFileStream in;
  return in.open(path.c_str(), FX::FXStreamLoad) && FX::fxloadPNG(in, image.pixels, image.width, image.height);
}

constexpr int kBlocks = 4;  // the pictures are compared as 4 x 4 blocks of mean colour

// The mean colour of each block, its red, green and blue weighted by opacity
// (what a transparent pixel holds does not show), 0 to 1.
std::vector<double> blocks(const Image& image) {
  std::vector<double> sums(kBlocks * kBlocks * 4, 0.0);
  for (FX::FXint y = 0; y < image.height; ++y)
    for (FX::FXint x = 0; x < image.width; ++x) {
      const FX::FXColor p = image.pixels[y * image.width + x];
      const double alpha = FXALPHAVAL(p) / 255.0;
      double* block = &sums[static_cast<std::size_t>(((y * kBlocks / image.height) * kBlocks + x * kBlocks / image.width) * 4)];
      block[0] += alpha * FXREDVAL(p) / 255.0;
      block[1] += alpha * FXGREENVAL(p) / 255.0;
      block[2] += alpha * FXBLUEVAL(p) / 255.0;
      block[3] += alpha;
    }
  const double perBlock = static_cast<double>(image.width * image.height) / (kBlocks * kBlocks);
  for (double& s : sums) s /= perBlock;
  return sums;
}

// How far two pictures of one size lie apart: the mean difference of their
// blocks' colours and opacity, 0 (the same) to 1. Strokes moved to whole
// pixels change a block little; another picture changes many.
double distance(const Image& a, const Image& b) {
  const std::vector<double> p = blocks(a), q = blocks(b);
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) sum += std::abs(p[i] - q[i]);
  return sum / static_cast<double>(p.size());
}

// Every size the install puts into the icon theme, as large as it says, and
// the Windows icon holding each of them; the small sizes, drawn on their own
// pixel grid, show the scalable icon's picture with sharper strokes.
TEST(Icons, EverySizeThereAndTheSmallOnesShowTheScalableIconsPicture) {
  const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
  const int hinted[] = {16, 24};
  constexpr double kFurthest = 0.16;  // the largest distance allowed from the SVG's rendering
  for (int size : sizes) {
    Image png;
    ASSERT_TRUE(load(std::string(MORVANE_ICON_DIR) + "/morvane-" + std::to_string(size) + ".png", png)) << size;
    EXPECT_EQ(png.width, size);
    EXPECT_EQ(png.height, size);
  }
  const std::string listing = MORVANE_ICOTOOL + std::string(" --list '") + MORVANE_ICON_DIR + "/morvane.ico'";
  FILE* list = popen(listing.c_str(), "r");
  ASSERT_NE(list, nullptr);
  std::string listed;
  char line[256];
  while (std::fgets(line, sizeof line, list)) listed += line;
  EXPECT_EQ(pclose(list), 0);
  for (int size : sizes)
    EXPECT_NE(listed.find("--width=" + std::to_string(size) + " --height=" + std::to_string(size)), std::string::npos)
        << "the Windows icon lacks " << size << " px:\n" << listed;

  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  for (int size : hinted) {
    const std::string name = std::to_string(size);
    const std::string rendered = scratch.path("svg-" + name + ".png");
    ASSERT_EQ(std::system((std::string(MORVANE_RSVG) + " -w " + name + " -h " + name + " -o '" + rendered + "' '" +
                           MORVANE_ICON_SVG + "'").c_str()), 0);
    Image png, svg;
    ASSERT_TRUE(load(std::string(MORVANE_ICON_DIR) + "/morvane-" + name + ".png", png)) << size;
    ASSERT_TRUE(load(rendered, svg)) << size;
    const double d = distance(png, svg);
    EXPECT_LE(d, kFurthest) << size << " px";
    std::printf("%3d px: %.3f from the scalable icon's rendering\n", size, d);
  }
}

// The same colours in another picture: the icon upside down, mirrored, or
// nothing at all. A small icon must lie nearer the scalable one than any.
TEST(Icons, EachSmallIconLiesNearerThanAnotherPictureWould) {
  for (int size : {16, 24}) {
    const std::string name = std::to_string(size);
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.made());
    const std::string rendered = scratch.path("svg.png");
    ASSERT_EQ(std::system((std::string(MORVANE_RSVG) + " -w " + name + " -h " + name + " -o '" + rendered + "' '" +
                           MORVANE_ICON_SVG + "'").c_str()), 0);
    Image png, svg, other;
    ASSERT_TRUE(load(std::string(MORVANE_ICON_DIR) + "/morvane-" + name + ".png", png));
    ASSERT_TRUE(load(rendered, svg));
    ASSERT_TRUE(load(rendered, other));
    const double own = distance(png, svg);
    const char* names[] = {"upside down", "mirrored", "blank"};
    for (int k = 0; k < 3; ++k) {
      for (FX::FXint y = 0; y < size; ++y)
        for (FX::FXint x = 0; x < size; ++x)
          other.pixels[y * size + x] = k == 0 ? svg.pixels[(size - 1 - y) * size + x]
                                       : k == 1 ? svg.pixels[y * size + size - 1 - x]
                                                : 0;
      EXPECT_LT(own, distance(other, svg)) << size << " px against the icon " << names[k];
      std::printf("%d px: own %.3f, %s %.3f\n", size, own, names[k], distance(other, svg));
    }
  }
}

}  // namespace
