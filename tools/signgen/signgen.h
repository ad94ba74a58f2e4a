// The sign generator: builds the lines of mdict.dct (drawings), mdict.def
// (descriptions) and mdict.wds (the word list) from one record per sign in
// assets/src/signs/, so that a sign's drawing, description and words come
// from the same place.
#pragma once

#include <string>
#include <vector>

namespace signgen {

struct Output {
  std::vector<std::string> drawings;      // mdict.dct, one line per sign, newline included
  std::vector<std::string> descriptions;  // mdict.def
  std::vector<std::string> words;         // mdict.wds, in alphabetical order
};

// Reads every *.txt in `signDir` (in name order; the signer and the named
// places come from signer.txt) and draws the hands with the hand model in
// `handDir`, plus the handshapes described in `signDir`/handshapes/*.hand
// (named after their file, e.g. "flatO"). Throws std::runtime_error naming the file and line of a
// fault.
Output generate(const std::string& signDir, const std::string& handDir);

// The sheet of every handshape the drawings use: one "sign" each, the shape
// posed fingers up three times: the palm toward the viewer, the little
// finger's edge and the thumb's edge, at the
// signs' size and through their camera, without the signer, in a scrambled
// order; its description names the shape and its words are "HANDSHAPE A",
// "HANDSHAPE B", ... Throws as generate does.
Output handshapeSheet(const std::string& signDir, const std::string& handDir);

// Writes `lines` end to end to `path`. Returns false when it cannot.
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace signgen
