/*
 * Turns worlds with four-digit locations into SVG hex maps, either as an element for a page or as
 * files of their own. MapAtlas takes the worlds one at a time through add, which checks the
 * location, rolls the culture and files the world under its region; its maps and warnings cover
 * what was added before they are asked for. Layout alone turns a hex into coordinates, so the
 * grid, the subsector lines, the numbers and the worlds line up. hex_map_svg puts the pieces
 * together in painting order, and hex_map_file wraps its result.
 */
#include "documents/hex_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "documents/aspect_names.h"
#include "documents/file_names.h"
#include "documents/html_format.h"
#include "documents/world_seed.h"
#include "engine/utf8.h"
#include "strings/keys.h"

namespace documents {
namespace {

// MapFrame's defaults in the header repeat these two sizes as plain numbers, so a change here
// needs the same change there.
constexpr int sector_columns = 32;
constexpr int sector_rows = 40;
constexpr int subsector_columns = 8;
constexpr int subsector_rows = 10;
// Also serves as the number of subsectors down, since 40 / 10 is 4 as well; the loop over the
// letters squares it to reach 16.
constexpr int subsectors_across = sector_columns / subsector_columns;

// The grid's measures, in the SVG's own units: a hex's radius, the step
// from column to column and from row to row, and the margins that hold
// the column and row numbers.
constexpr double radius = 20;
// Flat-topped hexes of neighbouring columns interlock, so a column takes 30 units although a hex
// is 40 wide.
constexpr double column_step = 1.5 * radius;
const double row_step = std::sqrt(3.0) * radius;
constexpr double left_margin = 22;
constexpr double top_margin = 20;
constexpr double legend_row = 15;
constexpr double legend_column = 124;
// Enough of a name to tell worlds apart within one hex's width.
constexpr std::size_t map_name_characters = 11;
// SVG text does not wrap, so a longer label needs a wider legend_column too, or it runs into the
// next column of the legend.
constexpr std::size_t legend_label_characters = 19;

// Shapes of the marks, from the low end of the scale to the high.
constexpr int mark_shapes = 5;

std::string number(double value) {
  char text[24];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  if (out == "-0") out = "0";
  return out;
}

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Pass known_utf8 as false, or as the legend's labels_utf8, for words whose encoding is not
// certain, such as those of the string file.
std::string xml_text(std::string_view text, bool known_utf8 = true) {
  return html_text(text, known_utf8);
}

// The first characters of text, with an ellipsis when it had more.
std::string clipped(std::string_view text, std::size_t characters) {
  // Counts UTF-8 sequences rather than bytes, so a cut does not fall inside a letter. A byte that
  // starts no sequence has length 0 and is stepped over as one character; without that the loop
  // would count without moving on.
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < characters; ++count) {
    const std::size_t length = engine::utf8_sequence_length(text, at);
    at += length == 0 ? 1 : length;
  }
  if (at >= text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "\xe2\x80\xa6";
}

// "Sealed away" of "Contact: Sealed away; strangers are turned back": the
// words after the label, up to the first stop.
std::string short_label(std::string_view text) {
  std::string_view line = split_label(text.substr(0, text.find('\n'))).text;
  // A stop at the very start is ignored, as cutting there would leave an empty label.
  std::size_t stop = line.find_first_of(";,.:(");
  if (stop != std::string_view::npos && stop > 0) line = line.substr(0, stop);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line);
}

// A place in the SVG's units, where y grows downwards.
struct Point {
  double x;
  double y;
};

// Holds its own copy of the frame, and is the one place where hexes become coordinates.
class Layout {
 public:
  explicit Layout(const MapFrame& frame) : frame_(frame) {}
  // The centre of a hex; even columns stand half a row lower.
  Point centre(Hex hex) const {
    // Hex 0101 on the sector's map has its centre at x 42, y 37.3; 0201 is 30 to the right and,
    // its column being even, 17.3 lower.
    double x = left_margin + radius + (hex.column - frame_.first_column) * column_step;
    double y = top_margin + row_step / 2 + (hex.row - frame_.first_row) * row_step;
    // Tests the column's number in the sector, not its place in the frame, so that a hex is
    // staggered alike on the sector's map and on its subsector's.
    if (hex.column % 2 == 0) y += row_step / 2;
    return {x, y};
  }
  bool holds(Hex hex) const {
    return hex.column >= frame_.first_column && hex.column < frame_.first_column + frame_.columns &&
           hex.row >= frame_.first_row && hex.row < frame_.first_row + frame_.rows;
  }
  double grid_width() const {
    // The first hex counts with its full width and each further one with a column step: 272 for 8
    // columns, 992 for 32.
    return left_margin + 2 * radius + (frame_.columns - 1) * column_step;
  }
  // The extra half row makes room for the lowered even columns.
  double grid_height() const { return top_margin + (frame_.rows + 0.5) * row_step; }
  const MapFrame& frame() const { return frame_; }

 private:
  MapFrame frame_;
};

std::string hex_path(const Layout& layout) {
  const MapFrame& frame = layout.frame();
  std::string path;
  // Rounded once and used for every slanted edge, so that all the hexes have the same shape.
  const std::string half_row = number(row_step / 2);
  for (int column = frame.first_column; column < frame.first_column + frame.columns; ++column)
    for (int row = frame.first_row; row < frame.first_row + frame.rows; ++row) {
      Point c = layout.centre({column, row});
      char hex[96];
      // Starts at the left corner and goes clockwise: up to the top edge, along it, down to the
      // right corner, down to the bottom edge and back along it, with z drawing the last side. All
      // the hexes share one path element, which keeps the file small.
      std::snprintf(hex, sizeof hex, "M%s %sl10-%sh20l10 %s-10 %sh-20z",
                    number(c.x - radius).c_str(), number(c.y).c_str(), half_row.c_str(),
                    half_row.c_str(), half_row.c_str());
      path += hex;
    }
  return path;
}

// The numbers of the columns along the top and of the rows down the left.
std::string grid_numbers(const Layout& layout) {
  const MapFrame& frame = layout.frame();
  std::string out = R"(<g class="numbers" font-size="8" fill="#444" text-anchor="middle">)";
  for (int column = frame.first_column; column < frame.first_column + frame.columns; ++column)
    out += "<text x=\"" + number(layout.centre({column, frame.first_row}).x) + "\" y=\"" +
           number(top_margin - 6) + "\">" + two_digits(column) + "</text>";
  // The rows' heights come from the frame's first column, which is odd in the frames made here (1,
  // 9, 17 or 25) and so not lowered. The 3 added moves the baseline down so that the digits stand
  // level with the centre.
  for (int row = frame.first_row; row < frame.first_row + frame.rows; ++row)
    out += "<text x=\"" + number(left_margin / 2) + "\" y=\"" +
           number(layout.centre({frame.first_column, row}).y + 3) + "\">" + two_digits(row) +
           "</text>";
  return out + "</g>\n";
}

// The lines between subsectors, and each subsector's letter, on a map of
// the sector.
std::string subsector_lines(const Layout& layout) {
  if (layout.frame().subsector != 0) return {};
  std::string out = R"(<g class="subsectors" stroke="#000" stroke-width="1.5">)";
  const double top = top_margin;
  const double bottom = layout.grid_height();
  for (int across = 1; across < subsectors_across; ++across) {
    // Halfway between the centres of the last column of one subsector and the first of the next:
    // for columns 8 and 9, at 252 and 282, the line is at 267.
    double x = layout.centre({across * subsector_columns, 1}).x + column_step / 2;
    out += "<line x1=\"" + number(x) + "\" y1=\"" + number(top) + "\" x2=\"" + number(x) +
           "\" y2=\"" + number(bottom) + "\"/>";
  }
  // Between rows of subsectors, a line that steps with the columns along
  // the hexes' edges.
  for (int down = 1; down < sector_rows / subsector_rows; ++down) {
    std::string path;
    for (int column = 1; column <= sector_columns; ++column) {
      Point c = layout.centre({column, down * subsector_rows});
      // Each column gives a level piece along the bottom of its hex, and the L to the next
      // column's start draws the step up or down. The first and last pieces reach out to the
      // grid's edges, 22 and 992, instead of stopping at 27 and 987.
      const double x = column == 1 ? left_margin : c.x - column_step / 2;
      path += (column == 1 ? "M" : "L") + number(x) + " " + number(c.y + row_step / 2) + "H" +
              number(column == sector_columns ? layout.grid_width() : c.x + column_step / 2);
    }
    out += "<path d=\"" + path + R"(" fill="none"/>)";
  }
  out += "</g>\n<g class=\"letters\" font-size=\"60\" fill=\"#000\" fill-opacity=\".08\">";
  for (int s = 0; s < subsectors_across * subsectors_across; ++s) {
    // Near the middle of the subsector: s = 5, the letter F, stands at column 12, row 16.
    Point c = layout.centre({s % subsectors_across * subsector_columns + 4,
                             s / subsectors_across * subsector_rows + 6});
    out += "<text x=\"" + number(c.x) + "\" y=\"" + number(c.y) + R"(" text-anchor="middle">)" +
           std::string(1, static_cast<char>('A' + s)) + "</text>";
  }
  return out + "</g>\n";
}

// A colour-blind-safe sequential scale (viridis), from its ends and three
// steps between.
std::string scale_colour(double t) {
  static constexpr std::array<std::array<int, 3>, 5> stops = {
      {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};
  t = std::clamp(t, 0.0, 1.0) * (stops.size() - 1);
  // Stops one short of the last colour so that low + 1 stays within the array. At t = 1 the scaled
  // value is 4, low is 3 and part is 1, which gives the last colour exactly; at t = 0.5 the middle
  // one comes out, #21918c.
  std::size_t low = std::min(static_cast<std::size_t>(t), stops.size() - 2);
  double part = t - static_cast<double>(low);
  char colour[8];
  int rgb[3];
  for (std::size_t i = 0; i < 3; ++i)
    rgb[i] =
        static_cast<int>(std::lround(stops[low][i] + (stops[low + 1][i] - stops[low][i]) * part));
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return colour;
}

double scale_place(const MapLegend& legend, int value) {
  // A scale of a single value would divide by zero; its mark takes the low end.
  if (legend.highest <= legend.lowest) return 0;
  return static_cast<double>(value - legend.lowest) / (legend.highest - legend.lowest);
}

// The mark of a value: a triangle down, a square, a circle, a diamond or
// a triangle up from the low end to the high, filled along the scale.
std::string value_mark(Point at, const MapLegend& legend, int value) {
  const double t = scale_place(legend, value);
  // Rounds to the nearest of the five shapes: on a scale from 0 to 10, value 3 gives 1.2 and so
  // the square, value 9 gives 3.6 and so the triangle up. The clamp keeps a value off the scale on
  // an end shape, as scale_colour does for the colour.
  const int shape =
      std::clamp(static_cast<int>(std::lround(t * (mark_shapes - 1))), 0, mark_shapes - 1);
  // Begins with the quote that closes the attribute each case below leaves open, and ends the
  // element; a new shape must leave its last attribute open in the same way.
  const std::string style =
      "\" fill=\"" + scale_colour(t) + R"(" stroke="#000" stroke-width="0.8"/>)";
  const std::string x = number(at.x);
  const std::string y = number(at.y);
  switch (shape) {
    case 0:
      return "<path d=\"M" + number(at.x - 5) + " " + number(at.y - 4) + "h10l-5 9z" + style;
    case 1:
      return "<rect x=\"" + number(at.x - 4) + "\" y=\"" + number(at.y - 4) +
             R"(" width="8" height="8)" + style;
    case 2:
      return "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"4.5" + style;
    case 3:
      return "<path d=\"M" + x + " " + number(at.y - 5.5) + "l5.5 5.5-5.5 5.5-5.5-5.5z" + style;
    default:
      return "<path d=\"M" + number(at.x - 5) + " " + number(at.y + 4) + "h10l-5-9z" + style;
  }
}

// A world whose profile is partly unknown: a question mark in a dashed
// ring.  One with few or no people: a small hollow ring.
std::string unknown_mark(Point at) {
  return "<circle cx=\"" + number(at.x) + "\" cy=\"" + number(at.y) +
         "\" r=\"4.5\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.8\" "
         "stroke-dasharray=\"1.5 1\"/><text x=\"" +
         number(at.x) + "\" y=\"" + number(at.y + 2.5) +
         R"(" font-size="7" text-anchor="middle">?</text>)";
}

std::string uninhabited_mark(Point at) {
  return "<circle cx=\"" + number(at.x) + "\" cy=\"" + number(at.y) +
         R"(" r="2.5" fill="#fff" stroke="#000" stroke-width="1.2"/>)";
}

// The order decides for a world with both flags: it counts as uninhabited. In both cases
// world.value is not looked at. world_description tests in the same order, so the mark and its
// words agree.
std::string world_mark(Point at, const MapLegend& legend, const MapWorld& world) {
  if (world.uninhabited) return uninhabited_mark(at);
  if (world.unknown) return unknown_mark(at);
  return value_mark(at, legend, world.value);
}

// The tooltip's words, with the location put back into four digits: column 3, row 5 reads "0305".
// They are not escaped here; world_element escapes the whole.
std::string world_description(const MapWorld& world, const MapLegend& legend) {
  std::string what = world.name.empty() ? "" : world.name + " ";
  what += two_digits(world.hex.column) + two_digits(world.hex.row) + " " + world.profile;
  if (world.uninhabited) return what + ", few or no people";
  if (world.unknown) return what + ", with unknown values";
  return what + ", " + legend.aspect + " " + std::to_string(world.value);
}

// A world: a link to its culture around its mark, its name and profile.
std::string world_element(const Layout& layout, const MapLegend& legend, const MapWorld& world) {
  const Point c = layout.centre(world.hex);
  std::string out = "<a href=\"" + xml_text(world.href) + "\"><title>" +
                    xml_text(world_description(world, legend)) + "</title>";
  // The mark sits a little above the centre, with the name and the profile on baselines 8.5 and
  // 14.5 below it, all within the 17.3 units from the centre to the hex's lower edge.
  out += world_mark({c.x, c.y - 2}, legend, world);
  const std::string x = number(c.x);
  if (!world.name.empty())
    out += "<text x=\"" + x + "\" y=\"" + number(c.y + 8.5) + R"(" font-size="6.5">)" +
           xml_text(clipped(world.name, map_name_characters)) + "</text>";
  out += "<text x=\"" + x + "\" y=\"" + number(c.y + 14.5) + R"(" font-size="5">)" +
         xml_text(world.profile) + "</text></a>\n";
  return out;
}

// The hex numbers, faint, at the top of each hex.
std::string hex_numbers(const Layout& layout) {
  const MapFrame& frame = layout.frame();
  std::string out = R"(<g font-size="4.5" fill="#555" text-anchor="middle">)";
  for (int column = frame.first_column; column < frame.first_column + frame.columns; ++column)
    for (int row = frame.first_row; row < frame.first_row + frame.rows; ++row) {
      Point c = layout.centre({column, row});
      // Column and row together read as the location that sector_hex parses. The baseline is 5.5
      // below the hex's top edge.
      out += "<text x=\"" + number(c.x) + "\" y=\"" + number(c.y - row_step / 2 + 5.5) + "\">" +
             two_digits(column) + two_digits(row) + "</text>";
    }
  return out + "</g>\n";
}

struct LegendEntry {
  std::string mark;
  std::string text;
};

// The marks are drawn around 0,0 because legend_element moves each into place with a translate.
// The texts are already escaped here, so they must not be escaped again.
std::vector<LegendEntry> legend_entries(const MapLegend& legend) {
  std::vector<LegendEntry> entries;
  for (int value = legend.lowest; value <= legend.highest; ++value) {
    // Needs a label for every value from lowest to highest, as map_legend supplies; a legend
    // filled in by hand with fewer would be read past its end.
    const std::string& label = legend.labels[static_cast<std::size_t>(value - legend.lowest)];
    entries.push_back({value_mark({0, 0}, legend, value),
                       std::to_string(value) + " " +
                           xml_text(clipped(label, legend_label_characters), legend.labels_utf8)});
  }
  entries.push_back({unknown_mark({0, 0}), "unknown values"});
  entries.push_back({uninhabited_mark({0, 0}), "few or no people"});
  return entries;
}

int legend_columns(const Layout& layout) {
  // At least one, since the callers divide by it. A subsector's map has room for 2 columns (250 /
  // 124), the sector's for 7 (970 / 124).
  return std::max(1, static_cast<int>((layout.grid_width() - left_margin) / legend_column));
}

double legend_height(const Layout& layout, const MapLegend& legend) {
  // One for each value, both ends included, and two for the marks of worlds without a value. This
  // must match the length of what legend_entries returns, or the legend runs out of the viewBox or
  // leaves a gap.
  const auto entries = static_cast<int>(legend.highest - legend.lowest + 3);
  const int columns = legend_columns(layout);
  // Rounds up: values 0 to 10 make 13 entries, which take 7 rows in 2 columns or 2 rows in 7.
  const int rows = (entries + columns - 1) / columns;
  return 22 + rows * legend_row;
}

// The width and the height of the whole map, legend included.
Point map_size(const Layout& layout, const MapLegend& legend) {
  return {layout.grid_width() + 6, layout.grid_height() + legend_height(layout, legend)};
}

// Each value of the scale with its mark and the string file's words, and
// the marks of the worlds without one, in columns below the grid.
std::string legend_element(const Layout& layout, const MapLegend& legend) {
  const double top = layout.grid_height() + 8;
  std::string out = "<g class=\"legend\" font-size=\"8\">\n<text x=\"" + number(left_margin) +
                    "\" y=\"" + number(top + 8) + R"(" font-weight="bold">)" +
                    xml_text(legend.aspect, legend.labels_utf8) + " (" + legend.code + ")</text>\n";
  const std::vector<LegendEntry> entries = legend_entries(legend);
  const int columns = legend_columns(layout);
  const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Fills downwards, then across, so that the values run on within a column: with 2 rows, entry
    // 5 goes to column 2, row 1, both counted from 0.
    const int column = static_cast<int>(i) / rows;
    const int row = static_cast<int>(i) % rows;
    const double x = left_margin + 6 + column * legend_column;
    const double y = top + 22 + row * legend_row;
    // The mark is centred on its point while the text stands on its baseline, so the mark is
    // raised by 3 to look level with it.
    out += "<g transform=\"translate(" + number(x) + " " + number(y - 3) + ")\">" +
           entries[i].mark + "</g><text x=\"" + number(x + 10) + "\" y=\"" + number(y) + "\">" +
           entries[i].text + "</text>\n";
  }
  return out + "</g>\n";
}

// The last column and row are included, hence the - 1: subsector B reads "columns 09 to 16 and
// rows 01 to 10".
std::string frame_words(const MapFrame& frame) {
  return "columns " + two_digits(frame.first_column) + " to " +
         two_digits(frame.first_column + frame.columns - 1) + " and rows " +
         two_digits(frame.first_row) + " to " + two_digits(frame.first_row + frame.rows - 1);
}

// The map in words for a reader who cannot see it. Its list of shapes must follow value_mark, and
// drawn counts the worlds on this map, not those passed in.
std::string description(std::size_t drawn, const MapFrame& frame, const MapLegend& legend) {
  std::string out = "A hex grid of " + frame_words(frame) + ", " + std::to_string(drawn) +
                    (drawn == 1 ? " world" : " worlds") + " at their locations, each with its " +
                    "name and profile and a mark for " + legend.aspect + ": from " +
                    std::to_string(legend.lowest) + " to " + std::to_string(legend.highest) +
                    ", a triangle pointing down, a square, a circle, a diamond and a triangle " +
                    "pointing up, dark to light; a question mark in a dashed ring for unknown " +
                    "values, a small ring for few or no people.";
  return xml_text(out, legend.labels_utf8);
}

char subsector_letter(Hex hex) {
  // Subtracts 1 before dividing because hexes count from 1, so that column 8 still falls in the
  // first subsector. Hex 1215 gives 1 * 4 + 1 = 5, the letter F. The letters run from A to P only
  // for a hex within the sector, which sector_hex ensures.
  return static_cast<char>('A' + (hex.row - 1) / subsector_rows * subsectors_across +
                           (hex.column - 1) / subsector_columns);
}

}  // namespace

std::optional<Hex> sector_hex(std::string_view location) {
  // The length and the digits are checked before any arithmetic, so signs, spaces and empty text
  // give no hex.
  if (location.size() != 4 ||
      !std::all_of(location.begin(), location.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  Hex hex{(location[0] - '0') * 10 + (location[1] - '0'),
          (location[2] - '0') * 10 + (location[3] - '0')};
  // Four digits can still name no hex: 0000, 3301 and 0141 are refused, 3240 is the last one
  // accepted.
  if (hex.column < 1 || hex.column > sector_columns || hex.row < 1 || hex.row > sector_rows)
    return std::nullopt;
  return hex;
}

MapFrame sector_frame() { return {}; }

MapFrame subsector_frame(char letter) {
  // The reverse of subsector_letter: F is 5, which gives first column 5 % 4 * 8 + 1 = 9 and first
  // row 5 / 4 * 10 + 1 = 11. The letter is not checked, so it must be A to P.
  const int index = letter - 'A';
  return {index % subsectors_across * subsector_columns + 1,
          index / subsectors_across * subsector_rows + 1, subsector_columns, subsector_rows,
          letter};
}

MapLegend map_legend(const strings::StringFile& file, std::size_t aspect) {
  const strings::AspectKeys& keys = strings::aspect_keys[aspect];
  // labels_utf8 keeps its default of true here; a caller whose string file may not be UTF-8 sets
  // it afterwards, as MapAtlas does.
  MapLegend legend{aspect_name(file, aspect), keys.code, keys.lowest(), keys.highest(), {}};
  for (int value = keys.lowest(); value <= keys.highest(); ++value) {
    const std::string key = keys.code + std::to_string(value);
    const char* first = nullptr;
    // A key may have several texts, and the first one visited stands for the value.
    file.visit_texts(key.c_str(), [&first](const char* text) {
      if (first == nullptr) first = text;
    });
    // A missing key still adds an empty label, since legend_entries finds labels by their distance
    // from lowest.
    legend.labels.push_back(first == nullptr ? std::string() : short_label(first));
  }
  return legend;
}

std::string hex_map_svg(std::span<const MapWorld> worlds, const MapFrame& frame,
                        const MapLegend& legend, const MapText& text) {
  const Layout layout(frame);
  const Point size = map_size(layout, legend);
  const std::string id = xml_text(text.id);
  std::size_t drawn = 0;
  std::string placed;
  // The worlds are made before the opening tags are written, because the description near the top
  // tells how many were drawn.
  for (const MapWorld& world : worlds) {
    if (!layout.holds(world.hex)) continue;
    ++drawn;
    placed += world_element(layout, legend, world);
  }
  std::string out = R"(<svg xmlns="http://www.w3.org/2000/svg" class="map" viewBox="0 0 )" +
                    number(size.x) + " " + number(size.y) + R"(" role="group" aria-labelledby=")" +
                    id + "-title\" aria-describedby=\"" + id +
                    "-desc\" font-family=\"sans-serif\">\n";
  out += "<title id=\"" + id + "-title\">" + xml_text(text.title, false) + "</title>\n";
  out += "<desc id=\"" + id + "-desc\">" + description(drawn, frame, legend) + "</desc>\n";
  // SVG paints in document order: the white ground first, then the hexes, the lines and letters,
  // the numbers, and the worlds last so that nothing of the grid covers them.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out +=
      "<path d=\"" + hex_path(layout) + "\" fill=\"none\" stroke=\"#999\" stroke-width=\"0.6\"/>\n";
  out += subsector_lines(layout) + grid_numbers(layout) + hex_numbers(layout);
  out += "<g class=\"worlds\" text-anchor=\"middle\">\n" + placed + "</g>\n";
  out += legend_element(layout, legend) + "</svg>\n";
  return out;
}

// A file of its own has a size, which a viewer shows it at: one and a half
// pixels to the grid's unit.
std::string hex_map_file(std::span<const MapWorld> worlds, const MapFrame& frame,
                         const MapLegend& legend, const MapText& text) {
  const Point size = map_size(Layout(frame), legend);
  std::string svg = hex_map_svg(worlds, frame, legend, text);
  // The first " class=" is the one in the svg tag, so hex_map_svg must keep a class there with no
  // other before it; were none found, insert would throw. A sector's map, 998 units wide, gets a
  // width of 1497.
  svg.insert(svg.find(" class="),
             " width=\"" + number(size.x * 1.5) + "\" height=\"" + number(size.y * 1.5) + "\"");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg;
}

// Keeps a reference to info, which must outlive the atlas, and needs info.strings to be set.
// culture_ is working space that add fills anew for each world.
MapAtlas::MapAtlas(const DocumentInfo& info, std::size_t aspect)
    : info_(info),
      aspect_(aspect),
      legend_(map_legend(*info.strings, aspect)),
      culture_(*info.strings) {
  legend_.labels_utf8 = info.string_file_utf8;
}

void MapAtlas::add(const World& world, std::string href) {
  // A vector searched by name rather than a map, so that the warnings come in the order in which
  // the lists were first met.
  auto counts = std::find_if(lists_.begin(), lists_.end(),
                             [&](const auto& entry) { return entry.first == world.list; });
  if (counts == lists_.end()) counts = lists_.insert(lists_.end(), {std::string(world.list), {}});
  ++counts->second.worlds;
  if (world.location.empty()) return;
  // Counted before the location is checked, so a list whose locations all lie outside the sector
  // is warned of those, and not of having none.
  ++counts->second.located;
  std::optional<Hex> hex = sector_hex(world.location);
  if (!hex) {
    ++counts->second.outside;
    return;
  }
  // Overwrites culture_, from which the value of the map's aspect is copied just below, before the
  // next world is rolled.
  roll_world_culture(world.profile, world_seed(info_.base_seed, {world.location, world.name}),
                     culture_);
  MapWorld drawn{std::string(world.name),
                 std::string(world.profile),
                 std::move(href),
                 *hex,
                 culture_[aspect_].value,
                 has_unknown_values(world.profile),
                 is_uninhabited(world.profile)};
  // Looks the region up by its view, which std::less<> allows; a string is made of the name only
  // for the region's first world.
  auto region = regions_.find(world.region);
  if (region == regions_.end())
    region = regions_.emplace(std::string(world.region), std::vector<MapWorld>{}).first;
  region->second.push_back(std::move(drawn));
}

std::vector<MapWorld> MapAtlas::region(std::string_view name) const {
  auto found = regions_.find(name);
  return found == regions_.end() ? std::vector<MapWorld>{} : found->second;
}

MapFrame MapAtlas::frame_of(std::span<const MapWorld> worlds) {
  const std::string letters = subsectors_of(worlds);
  // No worlds give no letters, and so the whole sector, as do worlds in two or more subsectors.
  return letters.size() == 1 ? subsector_frame(letters[0]) : sector_frame();
}

std::string MapAtlas::subsectors_of(std::span<const MapWorld> worlds) {
  std::string letters;
  for (const MapWorld& world : worlds) {
    char letter = subsector_letter(world.hex);
    if (letters.find(letter) == std::string::npos) letters += letter;
  }
  // Sorted, so the order does not depend on that of the worlds: worlds in F, B and F give "BF".
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::vector<MapWorld> MapAtlas::in_subsector(std::span<const MapWorld> worlds, char letter) {
  std::vector<MapWorld> out;
  for (const MapWorld& world : worlds)
    if (subsector_letter(world.hex) == letter) out.push_back(world);
  return out;
}

std::string file_link(std::string_view name) {
  std::string out;
  for (char c : name) {
    // isalnum needs an unsigned value, as a negative char is undefined for it. The test against
    // 0x80 keeps bytes that a locale takes for letters from passing unescaped: "é" in UTF-8
    // becomes %C3%A9, and a space %20.
    const auto byte = static_cast<unsigned char>(c);
    if ((std::isalnum(byte) != 0 && byte < 0x80) ||
        std::string_view("-._~()/").find(c) != std::string_view::npos) {
      out += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
      out += escape;
    }
  }
  return out;
}

std::vector<MapFile> MapAtlas::files(std::string_view title) const {
  std::vector<MapFile> out;
  for (const auto& [region, worlds] : regions_) {
    std::string words = file_name_words(region, 40);
    // A lone region gives "map.svg" whatever its name. Otherwise a region with no usable words
    // gets its number, which is out.size() + 1 as its file is not yet added.
    std::string name = regions_.size() == 1 ? "map.svg"
                       : words.empty()      ? "map-" + std::to_string(out.size() + 1) + ".svg"
                                            : "map-" + words + ".svg";
    // Different regions can come down to the same words; the later one then takes its number
    // instead, so the second file would be "map-2.svg".
    if (std::any_of(out.begin(), out.end(), [&](const MapFile& f) { return f.name == name; }))
      name = "map-" + std::to_string(out.size() + 1) + ".svg";
    const std::string map_title = "Map of " + std::string(region.empty() ? title : region);
    out.push_back({name, map_title,
                   hex_map_file(worlds, frame_of(worlds), legend_,
                                {map_title, "map-" + std::to_string(out.size() + 1)})});
  }
  return out;
}

// At most one warning applies to a list, since a location outside the sector also counts as
// located.
std::vector<std::string> MapAtlas::warnings() const {
  std::vector<std::string> out;
  for (const auto& [list, counts] : lists_) {
    if (counts.outside > 0)
      out.push_back(list + ": " + std::to_string(counts.outside) +
                    (counts.outside == 1 ? " location lies" : " locations lie") +
                    " outside 0101-3240 and " + (counts.outside == 1 ? "is" : "are") +
                    " left off the map");
    if (counts.worlds > 0 && counts.located == 0)
      out.push_back(list + ": no world has a location; no map drawn of its worlds");
  }
  return out;
}

void MapAtlas::tell_warnings() const {
  // With nowhere to put them, the warnings are dropped. Each call adds them all again, so call it
  // once, after the last world is added.
  if (info_.said == nullptr) return;
  for (std::string& warning : warnings()) info_.said->push_back(std::move(warning));
}

}  // namespace documents
