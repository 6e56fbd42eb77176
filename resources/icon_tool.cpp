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

// An ICO whose images are PNG files (the icon format of Windows Vista and
// later): a directory of 16-byte entries, then the PNGs as they are.
void packIco(const char* out, const std::vector<std::string>& pngs) {
  std::vector<std::string> images;
  for (const std::string& path : pngs) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    images.push_back(bytes.str());
    const std::string& png = images.back();
    if (!in || png.size() < 24 || png.compare(1, 3, "PNG") != 0) fail("not a PNG: " + path);
  }
  std::string ico;
  auto put16 = [&](std::uint32_t v) { ico += static_cast<char>(v & 0xFF); ico += static_cast<char>(v >> 8 & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  auto be32 = [](const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
  };
  put16(0);  // reserved
  put16(1);  // an icon
  put16(static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const std::string& png : images) {
    const std::uint32_t width = be32(png, 16), height = be32(png, 20);  // from the IHDR chunk
    if (width > 256 || height > 256) fail("an icon image is 256 px at the most");
    ico += static_cast<char>(width & 0xFF);  // 256 is written 0
    ico += static_cast<char>(height & 0xFF);
    ico += '\0';  // no palette
    ico += '\0';
    put16(1);   // colour planes
    put16(32);  // bits a pixel
    put32(static_cast<std::uint32_t>(png.size()));
    put32(offset);
    offset += static_cast<std::uint32_t>(png.size());
  }
  for (const std::string& png : images) ico += png;
  std::ofstream file(out, std::ios::binary);
  file << ico;
  if (!file.flush()) fail(std::string("cannot write ") + out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--pack") {
    packIco(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    return 0;
  }
  if (argc != 3) fail("usage: icon_tool MAP.txt OUT.ico|OUT.png, or icon_tool --pack OUT.ico IN.png...");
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
