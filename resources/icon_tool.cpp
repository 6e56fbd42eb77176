// Build-time tool: turns the text pixel map of the window icon into
//   an ICO file (32 x 32, 4 bits per pixel, standard palette, AND mask),
//   a C++ source holding the ICO bytes for the program,
//   PNG renderings for the desktop's icon theme (32 x 32 and scaled up).
// usage: icon_tool MAP.txt OUT.ico OUT.cpp OUT.png SCALE [OUT.png SCALE ...]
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

constexpr int kSize = 32;  // pixels, both ways

// The standard 16-colour palette, as RGB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr int kTransparent = -1;

using Bytes = std::vector<unsigned char>;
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

void put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void put32be(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back((v >> s) & 0xFF);
}

Bytes ico(const Picture& p) {
  constexpr unsigned kHeader = 40, kColours = 16;
  constexpr unsigned kXorRow = kSize / 2, kAndRow = kSize / 8;  // bytes, already 4-byte multiples
  constexpr unsigned kImage = kHeader + kColours * 4 + (kXorRow + kAndRow) * kSize;
  Bytes b;
  put16(b, 0), put16(b, 1), put16(b, 1);               // icon file, one image
  b.push_back(kSize), b.push_back(kSize), b.push_back(kColours), b.push_back(0);
  put16(b, 1), put16(b, 4), put32(b, kImage), put32(b, 6 + 16);  // planes, bits, size, offset
  put32(b, kHeader), put32(b, kSize), put32(b, 2 * kSize);       // height counts the mask too
  put16(b, 1), put16(b, 4), put32(b, 0), put32(b, (kXorRow + kAndRow) * kSize);
  put32(b, 0), put32(b, 0), put32(b, kColours), put32(b, 0);
  for (std::uint32_t rgb : kPalette) {
    b.push_back(rgb & 0xFF), b.push_back((rgb >> 8) & 0xFF), b.push_back((rgb >> 16) & 0xFF), b.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; --y)  // rows bottom-up
    for (int x = 0; x < kSize; x += 2) {
      auto index = [&](int xx) { return p[y][xx] == kTransparent ? 0 : p[y][xx]; };
      b.push_back(static_cast<unsigned char>(index(x) << 4 | index(x + 1)));
    }
  for (int y = kSize - 1; y >= 0; --y)
    for (int x = 0; x < kSize; x += 8) {
      unsigned char bits = 0;
      for (int i = 0; i < 8; ++i)
        if (p[y][x + i] == kTransparent) bits = static_cast<unsigned char>(bits | 0x80 >> i);
      b.push_back(bits);
    }
  return b;
}

std::uint32_t crc32(const unsigned char* data, std::size_t n, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
  put32be(png, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  put32be(png, crc32(body.data(), body.size()));
}

// RGBA PNG, each pixel scale x scale; zlib stream of stored (uncompressed) blocks.
Bytes png(const Picture& p, int scale) {
  const unsigned side = kSize * scale;
  Bytes raw;
  for (unsigned y = 0; y < side; ++y) {
    raw.push_back(0);  // no filter
    for (unsigned x = 0; x < side; ++x) {
      const int i = p[y / scale][x / scale];
      const std::uint32_t rgb = i == kTransparent ? 0 : kPalette[i];
      raw.push_back((rgb >> 16) & 0xFF), raw.push_back((rgb >> 8) & 0xFF), raw.push_back(rgb & 0xFF);
      raw.push_back(i == kTransparent ? 0 : 255);
    }
  }
  Bytes z = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size();) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    put16(z, static_cast<unsigned>(n)), put16(z, static_cast<unsigned>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  }
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  put32be(z, b << 16 | a);

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put32be(header, side), put32be(header, side);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

void save(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) fail("cannot write " + path);
}

std::string source(const Bytes& bytes) {
  std::ostringstream s;
  s << "// Generated from resources/morvane_icon.txt by icon_tool; edit the map, not this.\n"
    << "#include \"resources/morvane_icon.h\"\n\n"
    << "const unsigned char morvaneIconIco[] = {";
  for (std::size_t i = 0; i < bytes.size(); ++i) s << (i % 16 ? " " : "\n  ") << int(bytes[i]) << ",";
  s << "\n};\nconst unsigned int morvaneIconIcoSize = " << bytes.size() << ";\n";
  const std::string text = s.str();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc - 4) % 2 != 0) fail("usage: icon_tool MAP.txt OUT.ico OUT.cpp [OUT.png SCALE]...");
  const Picture picture = readMap(argv[1]);
  const Bytes icon = ico(picture);
  save(argv[2], icon);
  const std::string cpp = source(icon);
  save(argv[3], Bytes(cpp.begin(), cpp.end()));
  for (int i = 4; i + 1 < argc; i += 2) save(argv[i], png(picture, std::atoi(argv[i + 1])));
  return 0;
}
