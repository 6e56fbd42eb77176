// Build-time tool: turns the text pixel map of the window icon, the one
// source of every icon of the program, into
//   an ICO file (32 x 32) for the window, written by the toolkit's fxsaveICO,
//   a scalable SVG with one square a pixel, sharp at any size,
//   PNGs at the sizes of the desktop's icon theme, written by fxsavePNG, the
//   pixel map scaled by nearest neighbour.
// usage: icon_tool MAP.txt OUT.ico OUT.svg [OUT.png SIZE ...]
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

constexpr int kSize = 32;  // pixels of the map, both ways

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
    if (static_cast<int>(line.size()) != kSize) fail("a pixel row must have 32 characters: " + line);
    std::vector<int> row;
    for (char c : line) {
      const auto it = colour.find(c);
      if (it == colour.end()) fail(std::string("no palette entry for '") + c + "'");
      row.push_back(it->second);
    }
    picture.push_back(row);
  }
  if (static_cast<int>(picture.size()) != kSize) fail("the picture must have 32 rows");
  return picture;
}

// The picture at size x size pixels, nearest neighbour, as the toolkit's colours.
std::vector<FX::FXColor> colours(const Picture& p, int size) {
  std::vector<FX::FXColor> out;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int i = p[y * kSize / size][x * kSize / size];
      const std::uint32_t rgb = i == kTransparent ? 0 : kPalette[i];
      out.push_back(FXRGBA(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, i == kTransparent ? 0 : 255));
    }
  return out;
}

template <typename Save>
void saveWith(const char* path, Save save) {
  FX::FXFileStream store;
  if (!store.open(path, FX::FXStreamSave) || !save(store) || !store.close()) fail(std::string("cannot write ") + path);
}

std::string svg(const Picture& p) {
  std::ostringstream s;
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize << "\" viewBox=\"0 0 "
    << kSize << " " << kSize << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (p[y][x] == kTransparent) continue;
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(kPalette[p[y][x]]));
      s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"1\" height=\"1\" fill=\"" << colour << "\"/>\n";
    }
  s << "</svg>\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc - 4) % 2 != 0) fail("usage: icon_tool MAP.txt OUT.ico OUT.svg [OUT.png SIZE]...");
  const Picture picture = readMap(argv[1]);
  const std::vector<FX::FXColor> window = colours(picture, kSize);
  saveWith(argv[2], [&](FX::FXStream& s) { return FX::fxsaveICO(s, window.data(), kSize, kSize); });
  std::ofstream(argv[3], std::ios::binary) << svg(picture);
  for (int i = 4; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i + 1]);
    if (size < 1) fail(std::string("bad size ") + argv[i + 1]);
    const std::vector<FX::FXColor> scaled = colours(picture, size);
    saveWith(argv[i], [&](FX::FXStream& s) { return FX::fxsavePNG(s, scaled.data(), size, size); });
  }
  return 0;
}
