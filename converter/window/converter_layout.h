#pragma once

#include "stored_layout.h"

namespace strixel {

// The converter window as its form was stored: the object names, texts and
// places that users and their scripts know it by. Places are in pixels of
// the client area at 96 dots per inch; a label's size follows its text.
struct ConverterLayout {
  formkit::StoredWindow window{"Form_Main", "Strixel constant convertor", {53, 149}, {572, 124}};
  // clang-format off
  //                               object name          text                     left, top, width, height
  formkit::StoredControl sourceLabel          {"Label1",            "Source Bitmap",         {{8, 11}, formkit::kSizeFollowsText}};
  formkit::StoredControl destinationLabel     {"Label2",            "Destignation C -file",  {{8, 36}, formkit::kSizeFollowsText}};
  formkit::StoredControl linearRadio          {"rb_Linear",         "Linear array",          {336, 60, 113, 17}};
  formkit::StoredControl twoDimensionalRadio  {"rb_2D",             "2-dimensional array",   {456, 60, 113, 17}};
  formkit::StoredControl separator            {"Bevel",             "",                      {0, 48, 569, 41}};
  formkit::StoredControl convertButton        {"sb_Convert",        "",                      {8, 97, 121, 22}};
  formkit::StoredControl sourceEdit           {"ed_Source",         "",                      {112, 8, 409, 21}};
  formkit::StoredControl destinationEdit      {"ed_Destignation",   "",                      {112, 32, 409, 21}};
  formkit::StoredControl browseSourceButton   {"SpeedButton2",      "...",                   {528, 7, 41, 22}};
  formkit::StoredControl browseDestinationButton{"SpeedButton3",    "...",                   {528, 31, 41, 22}};
  formkit::StoredControl pictureDialog        {"OpenPictureDialog", "",                      {}};
  formkit::StoredControl saveDialog           {"SaveDialog",        "",                      {}};
  formkit::StoredControl idleUpdate           {"ActionList1",       "",                      {}};
  formkit::StoredControl convertAction        {"aConvert",          "Convert",               {}};
  formkit::StoredControl arrayNameEdit        {"ed_ArrName",        "",                      {112, 56, 193, 21}};
  formkit::StoredControl arrayNameLabel       {"Label3",            "Array variable name",   {{8, 60}, formkit::kSizeFollowsText}};
  // clang-format on
};

inline constexpr ConverterLayout kConverterLayout;

}  // namespace strixel
