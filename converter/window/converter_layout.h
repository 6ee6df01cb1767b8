#pragma once

#include "stored_layout.h"

namespace strixel {

// The converter window as its form was stored: the object names, texts and
// places that users and their scripts know it by. Places are in pixels of
// the client area at 96 dots per inch; a label's size follows its text.
struct ConverterLayout {
  windowparts::StoredWindow window{"Form_Main", "Strixel constant convertor", {53, 149}, {572, 124}};
  // clang-format off
  //                               object name          text                     left, top, width, height
  windowparts::StoredControl sourceLabel          {"Label1",            "Source Bitmap",         {{8, 11}, windowparts::kSizeFollowsText}};
  windowparts::StoredControl destinationLabel     {"Label2",            "Destignation C -file",  {{8, 36}, windowparts::kSizeFollowsText}};
  windowparts::StoredControl linearRadio          {"rb_Linear",         "Linear array",          {336, 60, 113, 17}};
  windowparts::StoredControl twoDimensionalRadio  {"rb_2D",             "2-dimensional array",   {456, 60, 113, 17}};
  windowparts::StoredControl separator            {"Bevel",             "",                      {0, 48, 569, 41}};
  windowparts::StoredControl convertButton        {"sb_Convert",        "",                      {8, 97, 121, 22}};
  windowparts::StoredControl sourceEdit           {"ed_Source",         "",                      {112, 8, 409, 21}};
  windowparts::StoredControl destinationEdit      {"ed_Destignation",   "",                      {112, 32, 409, 21}};
  windowparts::StoredControl browseSourceButton   {"SpeedButton2",      "...",                   {528, 7, 41, 22}};
  windowparts::StoredControl browseDestinationButton{"SpeedButton3",    "...",                   {528, 31, 41, 22}};
  windowparts::StoredControl pictureDialog        {"OpenPictureDialog", "",                      {}};
  windowparts::StoredControl saveDialog           {"SaveDialog",        "",                      {}};
  windowparts::StoredControl idleUpdate           {"ActionList1",       "",                      {}};
  windowparts::StoredControl convertAction        {"aConvert",          "Convert",               {}};
  windowparts::StoredControl arrayNameEdit        {"ed_ArrName",        "",                      {112, 56, 193, 21}};
  windowparts::StoredControl arrayNameLabel       {"Label3",            "Array variable name",   {{8, 60}, windowparts::kSizeFollowsText}};
  // clang-format on
};

inline constexpr ConverterLayout kConverterLayout;

}  // namespace strixel
