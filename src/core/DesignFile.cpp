#include "DesignFile.h"

#include <nlohmann/json.hpp>

#include "Machines.h"

namespace qf {

namespace {

using Json = nlohmann::ordered_json;

constexpr char kSpacerSymbol = '.';
// The version a design must be written in: one that paints only the strips
// is written as version 1, which every build reads.
constexpr int kStripsOnlyVersion = 1;
// A design nests five deep (the frames, a frame, a picture, a row, a cell)
// and no list of it is longer than the most frames. Parsed text takes many
// times its own size in memory, a nesting far more than its one byte, so
// text beyond these bounds is refused as it is read rather than held whole.
constexpr int kMaxDesignDepth = 8;
constexpr size_t kMaxDesignItems = 4 * kMaxDesignFrames;

// Thrown while reading a text; its words end up in the refusal.
struct Damaged {
  std::string what;
};

// --- Writing ---

bool HasSymbol(uint8_t cell) { return cell < kSlotCount || cell == SpacerCode; }

char SymbolOf(uint8_t cell) { return cell == SpacerCode ? kSpacerSymbol : static_cast<char>('0' + cell); }

Json RowJson(const BorderImage& picture, int row) {
  bool symbols = true;
  for (int column = 0; column < kColumns; ++column) symbols = symbols && HasSymbol(picture.Cell(column, row));
  if (!symbols) {
    Json numbers = Json::array();
    for (int column = 0; column < kColumns; ++column) numbers.push_back(picture.Cell(column, row));
    return numbers;
  }
  std::string text;
  for (int column = 0; column < kColumns; ++column) text += SymbolOf(picture.Cell(column, row));
  return text;
}

Json PictureJson(const BorderImage& picture) {
  Json rows = Json::array();
  for (int row = 0; row < picture.Rows(); ++row) rows.push_back(RowJson(picture, row));
  return rows;
}

Json PaletteJson(const PaletteColours& palette) {
  Json slots = Json::array();
  for (int colour : palette) {
    if (colour == kNoColour) slots.push_back(nullptr);
    else slots.push_back(colour);
  }
  return slots;
}

// The lines around the strips are written only for a frame that paints
// them, so a frame of a strip design reads as it did in version 1.
Json FrameJson(const DesignFrame& frame) {
  Json json{{"hold", frame.hold},
            {"palette", PaletteJson(frame.palette)},
            {"top", PictureJson(frame.top)},
            {"bottom", PictureJson(frame.bottom)}};
  if (!frame.PaintsOnlyStrips()) {
    json["above"] = PictureJson(frame.above);
    json["beside"] = PictureJson(frame.beside);
    json["below"] = PictureJson(frame.below);
  }
  return json;
}

int VersionFor(const Design& design) { return design.PaintsOnlyStrips() ? kStripsOnlyVersion : kDesignFileVersion; }

// --- Reading ---

const Json& Member(const Json& object, const char* name, const std::string& where) {
  const auto found = object.find(name);
  if (found == object.end()) throw Damaged{where + " has no \"" + name + "\""};
  return *found;
}

int IntegerIn(const Json& value, int lowest, int highest, const std::string& what) {
  if (!value.is_number_integer() || value.get<int64_t>() < lowest || value.get<int64_t>() > highest) {
    throw Damaged{what + " is not a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest)};
  }
  return static_cast<int>(value.get<int64_t>());
}

uint8_t CellFromSymbol(char symbol, const std::string& where) {
  if (symbol == kSpacerSymbol) return SpacerCode;
  if (symbol >= '0' && symbol < '0' + kSlotCount) return static_cast<uint8_t>(symbol - '0');
  throw Damaged{where + " holds \"" + std::string(1, symbol) + "\", which is neither a slot 0 to " +
                std::to_string(kSlotCount - 1) + " nor the spacer \"" + kSpacerSymbol + "\""};
}

void ReadRow(const Json& value, int row, BorderImage& picture, const std::string& where) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != kColumns) throw Damaged{where + " is not 48 symbols long"};
    for (int column = 0; column < kColumns; ++column) picture.SetCell(column, row, CellFromSymbol(text[column], where));
  } else if (value.is_array() && value.size() == kColumns) {
    for (int column = 0; column < kColumns; ++column) {
      picture.SetCell(column, row, static_cast<uint8_t>(IntegerIn(value[column], 0, 255, where + " cell " + std::to_string(column))));
    }
  } else {
    throw Damaged{where + " is neither a text of 48 symbols nor 48 numbers"};
  }
}

// A picture of `rows` rows: a strip's 24, or the paper's 192 lines beside it.
BorderImage ReadPicture(const Json& value, int rows, const std::string& where) {
  if (!value.is_array() || value.size() != static_cast<size_t>(rows)) {
    throw Damaged{where + " does not have " + std::to_string(rows) + " rows"};
  }
  BorderImage picture(rows);
  for (int row = 0; row < rows; ++row) ReadRow(value[row], row, picture, where + " row " + std::to_string(row));
  return picture;
}

// A line group around the strips; a frame without it leaves it Background.
void ReadOuterPicture(const Json& frame, const char* name, BorderImage& picture, const std::string& where) {
  const auto found = frame.find(name);
  if (found != frame.end()) picture = ReadPicture(*found, picture.Rows(), where + " " + name + " lines");
}

PaletteColours ReadPalette(const Json& value, const std::string& where) {
  if (!value.is_array() || value.size() != kSlotCount) throw Damaged{where + " does not have 6 slots"};
  PaletteColours palette{};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    palette[slot] = value[slot].is_null() ? kNoColour : IntegerIn(value[slot], 0, 7, where + " slot " + std::to_string(slot));
  }
  return palette;
}

// Version 1 knew only the strips: whatever else its frames hold is not read,
// and the lines around the strips stay Background.
DesignFrame ReadFrame(const Json& value, int64_t version, const std::string& where) {
  if (!value.is_object()) throw Damaged{where + " is not an object"};
  DesignFrame frame;
  frame.hold = IntegerIn(Member(value, "hold", where), kMinHold, kMaxHold, where + " hold");
  frame.palette = ReadPalette(Member(value, "palette", where), where + " palette");
  frame.top = ReadPicture(Member(value, "top", where), kRows, where + " top picture");
  frame.bottom = ReadPicture(Member(value, "bottom", where), kRows, where + " bottom picture");
  if (version > kStripsOnlyVersion) {
    ReadOuterPicture(value, "above", frame.above, where);
    ReadOuterPicture(value, "beside", frame.beside, where);
    ReadOuterPicture(value, "below", frame.below, where);
  }
  return frame;
}

// The file's version, once it is one this program reads.
int64_t CheckFormatAndVersion(const Json& root) {
  if (!root.is_object() || root.value("format", Json()) != kDesignFormatName) {
    throw Damaged{"it is not a Quillframe 3000 design"};
  }
  const Json& version = Member(root, "version", "the design");
  if (!version.is_number_integer() || version.get<int64_t>() < 1) throw Damaged{"its version is not a number from 1 up"};
  if (version.get<int64_t>() > kDesignFileVersion) {
    throw Damaged{"it was written by a newer Quillframe 3000 (design version " + std::to_string(version.get<int64_t>()) +
                  "; this one reads up to version " + std::to_string(kDesignFileVersion) + ")"};
  }
  return version.get<int64_t>();
}

Design ReadDesign(const Json& root) {
  const int64_t version = CheckFormatAndVersion(root);
  Design design;
  const Json& model = Member(root, "model", "the design");
  const MachineDescription* machine = model.is_string() ? MachineNamed(model.get<std::string>()) : nullptr;
  if (machine == nullptr) throw Damaged{"its model " + model.dump() + " is not one this program knows"};
  design.timing = machine->model;
  const Json& org = Member(root, "org", "the design");
  // Written by hand, an Org is as often a number as a text.
  if (org.is_number_integer()) {
    design.org = Org::Parse(org.dump());
  } else if (org.is_string()) {
    design.org = Org::Parse(org.get<std::string>());
  } else {
    throw Damaged{"its org is neither a text nor a whole number"};
  }
  const Json& exit = Member(root, "exitOnKeypress", "the design");
  if (!exit.is_boolean()) throw Damaged{"its exitOnKeypress is neither true nor false"};
  design.exitOnKeypress = exit.get<bool>();
  const Json& frames = Member(root, "frames", "the design");
  if (!frames.is_array() || frames.empty() || frames.size() > kMaxDesignFrames) {
    throw Damaged{"its frames are not a list of 1 to " + std::to_string(kMaxDesignFrames)};
  }
  design.frames.clear();
  for (size_t index = 0; index < frames.size(); ++index) {
    design.frames.push_back(ReadFrame(frames[index], version, "frame " + std::to_string(index + 1)));
  }
  return design;
}

}  // namespace

std::string DesignText(const Design& design) {
  Json frames = Json::array();
  for (const DesignFrame& frame : design.frames) frames.push_back(FrameJson(frame));
  const Json root{{"format", kDesignFormatName},
                  {"version", VersionFor(design)},
                  {"model", MachineFor(design.timing).names.commandLine},
                  {"org", design.org.text},
                  {"exitOnKeypress", design.exitOnKeypress},
                  {"frames", frames}};
  // Invalid UTF-8 in the Org text is replaced rather than thrown on.
  return root.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// The parse of a text, refused as soon as it nests or lists more than any
// design does; items[d] counts what the innermost open list or object at
// depth d - 1 holds so far.
Json BoundedParse(std::string_view text) {
  std::vector<size_t> items(kMaxDesignDepth + 2, 0);
  const Json::parser_callback_t bounded = [&items](int depth, Json::parse_event_t event, Json&) {
    using Event = Json::parse_event_t;
    if (event == Event::array_end || event == Event::object_end) return true;
    if (depth > kMaxDesignDepth) throw Damaged{"it nests deeper than any design"};
    if (++items[static_cast<size_t>(depth)] > kMaxDesignItems) {
      throw Damaged{"it holds a list of more than " + std::to_string(kMaxDesignItems) +
                    " items, longer than any design's (a design has at most " + std::to_string(kMaxDesignFrames) +
                    " frames)"};
    }
    if (event == Event::array_start || event == Event::object_start) items[static_cast<size_t>(depth) + 1] = 0;
    return true;
  };
  return Json::parse(text, bounded, false);
}

}  // namespace

Outcome ParseDesignText(std::string_view text, Design& design) {
  try {
    const Json root = BoundedParse(text);
    if (root.is_discarded()) return Outcome::Failure("it is not JSON text");
    design = ReadDesign(root);
  } catch (const Damaged& damaged) {
    return Outcome::Failure(damaged.what);
  }
  return Outcome::Success();
}

Outcome LoadDesignFile(const std::string& path, Design& design) {
  if (Outcome openable = CheckOpenable(path); !openable.ok()) return openable;
  // A device or a pipe has no size, and reading one may never end.
  const uint64_t size = FileSize(path);
  if (size == 0) return Outcome::Failure("Cannot read the design \"" + path + "\": it is empty or not a plain file.");
  if (size > kMaxDesignFileBytes) {
    return Outcome::Failure("Cannot read the design \"" + path + "\": it is far larger than any design.");
  }
  std::string contents;
  if (Outcome read = ReadWholeFile(path, contents); !read.ok()) return read;
  if (Outcome parsed = ParseDesignText(contents, design); !parsed.ok()) {
    return Outcome::Failure("Cannot read the design \"" + path + "\": " + parsed.error + ".");
  }
  return Outcome::Success();
}

Outcome SaveDesignFile(const std::string& path, const Design& design) {
  const std::string text = DesignText(design);
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace qf
