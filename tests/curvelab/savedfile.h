// Saved Curvelab work for tests: a record built field by field, written to a file and opened
// with File > Open.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "curvelab/workrecord.h"
#include "platform/files.h"
#include "platform/macroman.h"
#include "platform/testdriver.h"
#include "tests/support/script.h"

namespace curvetest {

// A Curvelab record as a file holds it, built field by field.
struct FileRecord {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1024, 0);
  FileRecord& word(int off, int v) {
    plat::putBE16(bytes.data() + off, static_cast<uint16_t>(v));
    return *this;
  }
  FileRecord& text(int off, int slot, const plat::MacStr& t) {
    plat::writeSlot(bytes.data() + off, static_cast<std::size_t>(slot), t);
    return *this;
  }
  FileRecord& real(int i, const plat::MacStr& t) { return text(curvelab::cu::realOffset(i), 12, t); }
  FileRecord& bound(int i, const plat::MacStr& t) { return text(curvelab::cu::boundOffset(i), 20, t); }
  FileRecord& graph(int n, int colour, const plat::MacStr& t) {
    word(36 + 2 * (n - 1), colour);
    return text(curvelab::cu::graphOffset(n), 58, t);
  }
};

inline std::string writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline testsupport::Action openFile(const std::string& path) {
  return [path] {
    plat::test::answerOpen(path);
    plat::test::chooseMenu(1, 1);
  };
}

}  // namespace curvetest
