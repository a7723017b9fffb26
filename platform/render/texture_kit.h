#pragma once
// Generated surface textures, so the game ships no image files. Names, as materials give them
// ("texture": "kit:asphalt"):
//   kit:asphalt kit:gravel kit:grass kit:concrete kit:rubber kit:glass kit:hazard kit:marking
//   kit:dirt kit:planks kit:facade  (worked ground; crate boards; office windows by storey)
//     tile without a seam (their noise repeats with the image)
//   kit:hoarding    site hoarding boards: repeat along u, drawn once from foot to top in v
//   kit:paint       painted metal, worn toward the texture's edges (kit shapes map each face to
//                   the whole texture, so the wear sits on the edges of the part)
//   kit:number N    a fleet number plate (up to four digits)
//   kit:mark        the maker's badge, OUTRIGGER beside a crane jib
// Pixels are sRGB-encoded colour, rows from the bottom as GL reads them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace og {

class Texture;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

/// True when `name` starts with "kit:".
bool isKitTextureName(const std::string& name);
/// False with a reason when `name` names no kit texture (cheap: draws nothing).
bool checkKitTextureName(const std::string& name, std::string& error);
/// Draws the named texture; false with a reason in `error` for an unknown name or bad number.
bool generateTexture(const std::string& name, Image& out, std::string& error);
/// The image and its mipmaps down to 1×1, each averaged in linear light (averaging sRGB codes
/// would darken every distant surface).
std::vector<Image> mipChain(const Image& image);
/// Uploads the image with its mipmaps, repeating at the edges (only its size without a GL
/// context). The pixels stay sRGB codes: the renderer shades in display space, as the material
/// colours are written, and decoding them alone would darken textured surfaces against the rest.
std::unique_ptr<Texture> uploadKitTexture(const Image& image, const std::string& name);

}  // namespace og
