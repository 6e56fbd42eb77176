// Build-time tool: turns a text pixel map of the icon into an image, pixel
// for pixel, written by the toolkit: the window's 32 x 32 ICO (fxsaveICO)
// from its map, and the desktop's small PNGs (fxsavePNG) from the maps drawn
// on their own pixel grids. The larger PNGs are rendered from the scalable
// icon, resources/morvane.svg.
// usage: icon_tool MAP.txt OUT.ico|OUT.png
#include <fx.h>
#include <FXPNGImage.h>  // fxsavePNG: not in fx.h

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The standard 16-colour palette, as RGB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr int kTransparent = -1;

using Picture = std::vector<std::vector<int>>;  // palette index or kTransparent, [row][column]

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "icon_tool: " << why << "\n";
  std::exit(1);
}

Picture readMap(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::map<char, int> colour;
  Picture picture;
  std::string line;
  bool pixels = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!pixels) {
      std::istringstream words(line);
      std::string word, ch, index, rgb;
      words >> word;
      if (word == "pixels") {
        pixels = true;
        continue;
      }
      if (word != "palette" || !(words >> ch >> index) || ch.size() != 1) fail("bad line: " + line);
      if (index == "transparent") {
        colour[ch[0]] = kTransparent;
        continue;
      }
      const int i = std::atoi(index.c_str());
      if (i < 0 || i > 15 || !(words >> rgb) || std::strtoul(rgb.c_str(), nullptr, 16) != kPalette[i])
        fail("colour is not the standard palette's: " + line);
      colour[ch[0]] = i;
      continue;
    }
    if (!picture.empty() && line.size() != picture[0].size()) fail("every pixel row must be as long: " + line);
    std::vector<int> row;
    for (char c : line) {
      const auto it = colour.find(c);
      if (it == colour.end()) fail(std::string("no palette entry for '") + c + "'");
      row.push_back(it->second);
    }
    picture.push_back(row);
  }
  if (picture.empty() || picture.size() != picture[0].size()) fail("the picture must be square");
  return picture;
}

// The picture as the toolkit's colours, row by row.
std::vector<FX::FXColor> colours(const Picture& p) {
  std::vector<FX::FXColor> out;
  for (const std::vector<int>& row : p)
    for (int i : row) {
      const std::uint32_t rgb = i == kTransparent ? 0 : kPalette[static_cast<std::size_t>(i)];
      out.push_back(FXRGBA(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, i == kTransparent ? 0 : 255));
    }
  return out;
}

template <typename Save>
void saveWith(const char* path, Save save) {
  FX::FXFileStream store;
  if (!store.open(path, FX::FXStreamSave) || !save(store) || !store.close()) fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: icon_tool MAP.txt OUT.ico|OUT.png");
  const Picture picture = readMap(argv[1]);
  const std::vector<FX::FXColor> pixels = colours(picture);
  const auto size = static_cast<FX::FXint>(picture.size());
  const std::string out = argv[2];
  const bool ico = out.size() > 4 && out.compare(out.size() - 4, 4, ".ico") == 0;
  saveWith(argv[2], [&](FX::FXStream& s) {
    return ico ? FX::fxsaveICO(s, pixels.data(), size, size) : FX::fxsavePNG(s, pixels.data(), size, size);
  });
  return 0;
}
