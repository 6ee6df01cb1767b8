#include "array_table.h"

namespace strixel {
namespace {

// What the arrays' own text calls each of them and defines beside them.
struct ArrayWords {
  std::string array;
  std::string firstElement;
  std::string width;
  std::string height;
};

// A coded array is always one-dimensional.
bool IsTwoDimensional(const DeclarationForm& form) {
  return form.array == ArrayForm::TwoDimensional &&
         (form.compression == Compression::None || form.style == DeclarationStyle::Xbm);
}

ArrayWords WordsOf(const std::string& name, const DeclarationForm& form) {
  const bool xbm = form.style == DeclarationStyle::Xbm;
  const std::string array = DeclaredArrayName(name, form);
  const std::string first = array + (IsTwoDimensional(form) ? "[0][0]" : "[0]");
  if (xbm) return {array, first, name + "_width", name + "_height"};
  return {array, first, name + "_WIDTH", name + "_HEIGHT"};
}

bool HasSizes(const DeclarationForm& form) { return form.sizes || form.style == DeclarationStyle::Xbm; }
bool IsCoded(const DeclarationForm& form) {
  return form.compression == Compression::Rle && form.style == DeclarationStyle::Array;
}

std::string EntryText(const std::string& name, const DeclarationForm& form) {
  const ArrayWords words = WordsOf(name, form);
  // Bytes over the size of one element count the elements of any shape.
  const std::string pointer = IsTwoDimensional(form) ? "&" + words.firstElement : words.array;
  std::string entry = "  { " + pointer + ", sizeof " + words.array + " / sizeof " + words.firstElement;
  if (HasSizes(form)) entry += ", " + words.width + ", " + words.height;
  if (IsCoded(form)) entry += ", " + name + "_SIZE";
  return entry + " }";
}

}  // namespace

std::vector<std::string> TableIdentifiers(std::string_view tableName) {
  const std::string name(tableName);
  return {name + "_TABLE_COUNT", name + "_entry", name + "_entries", name + "_table"};
}

std::string ArrayTableText(std::string_view tableName, const std::vector<std::string>& arrayNames,
                           const DeclarationForm& form) {
  const std::string lineEnd = form.lineFeeds ? "\n" : "\r\n";
  const std::vector<std::string> identifiers = TableIdentifiers(tableName);
  const std::string& count = identifiers[0];
  const std::string& entryType = identifiers[1];
  const std::string& tableType = identifiers[2];
  std::string text = "#define " + count + " " + std::to_string(arrayNames.size()) + lineEnd;
  text += "typedef struct " + entryType + " {" + lineEnd;
  text += "  const " + form.type + " *bytes;" + lineEnd;
  text += "  unsigned long size;" + lineEnd;
  if (HasSizes(form)) text += "  unsigned long width;" + lineEnd + "  unsigned long height;" + lineEnd;
  if (IsCoded(form)) text += "  unsigned long decoded_size;" + lineEnd;
  text += "} " + entryType + ";" + lineEnd;
  // The table's brackets stand in its type: a reader of byte arrays, such
  // as --decode and --check, takes "NAME [] = {" for bytes, and passes
  // over a declaration without brackets.
  text += "typedef " + entryType + " " + tableType + "[" + count + "];" + lineEnd;
  text += "static const " + tableType + " " + identifiers[3];
  if (!form.attribute.empty()) text += " " + form.attribute;
  text += " = {" + lineEnd;
  for (std::size_t i = 0; i < arrayNames.size(); ++i) {
    text += EntryText(arrayNames[i], form) + (i + 1 < arrayNames.size() ? "," : "") + lineEnd;
  }
  return text + "};" + lineEnd;
}

}  // namespace strixel
