// Mac Roman text: conversion at the edges, and bounded length-prefixed slots in records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/types.h"

namespace plat {

constexpr uint8_t kPi = 0xB9;            // π in Mac Roman

std::string toUtf8(const MacStr& s);
// Characters with no Mac Roman code become '?' unless `ok` is given, which is then set false.
MacStr fromUtf8(const std::string& utf8, bool* ok = nullptr);

// A slot of n bytes: a length byte and at most n-1 characters. Reading clamps the length byte;
// writing cuts the text to fit and zero-fills the rest.
MacStr readSlot(const uint8_t* slot, std::size_t n);
void writeSlot(uint8_t* slot, std::size_t n, const MacStr& s);
// A string's longest form: 255 bytes.
MacStr clamp255(const MacStr& s);

}  // namespace plat
