#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Where in a text a problem is: "line L, column C" (both from 1).
[[nodiscard]] std::string placeIn(std::string_view text, size_t offset);

/// Whether an SVG file is whole, well-formed XML with one <svg> root: every element closed in
/// order, every attribute quoted, nothing after the root. A truncated or mangled file fails
/// here, with the place in where, instead of drawing nothing in the game.
[[nodiscard]] bool checkSvgText(std::string_view text, std::string& where, std::string& error);

/// Whether a font file is a whole TrueType or OpenType font: its table directory and the tables
/// every face needs (head, cmap, hhea, hmtx, maxp and its outlines) lie inside the file, and
/// its head table is one. where gets the byte of the problem.
[[nodiscard]] bool checkFontBytes(std::string_view bytes, std::string& where, std::string& error);

}  // namespace engine
