#include "tools/signgen/signgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <polyclipping/clipper.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "data/limits.h"
#include "tools/handgen/handgen.h"
#include "tools/handlib/hidden.h"

namespace signgen {
namespace {

namespace cl = ClipperLib;
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180; }

// Screen pixels per world unit. The hand shapes are made for the
// fingerspelling window (x -30..70, y -15..60); the signs are shown in the
// dictionary's window (x -45..70, y -15..65) and the word quiz's (x -45..70,
// y -10..70), which have the same scale. All geometry below is done in
// dictionary pixels, where a circle is round.
constexpr double kHandPxX = 639.0 / 100, kHandPxY = 349.0 / 75;
constexpr double kPxX = 639.0 / 115, kPxY = 349.0 / 80;

// Every point of a drawing lies in this box (world units): inside the work
// area of both windows that draw signs.
constexpr int kMinX = fp::kSignDrawingBounds.x1, kMaxX = fp::kSignDrawingBounds.x2;
constexpr int kMinY = fp::kSignDrawingBounds.y1, kMaxY = fp::kSignDrawingBounds.y2;

// The camera a little above the signer and to the dominant hand's side: the
// body is drawn as it stands, facing the viewer, and every point in front of
// it is shifted as the camera sees depth (toward the viewer: down and to the
// picture's left); hands are seen through the same camera.
constexpr double kCameraYawDeg = 25;
constexpr double kCameraPitchDeg = 20;
constexpr double kHandSize = 0.34;
// The stub of the forearm below a posed hand (model units; the alphabet
// draws a longer one, cut by its frame).
constexpr double kSignWristLength = 7;
// At the signs' size the thumb is drawn this much thicker, so that it stands
// out of a fist as a shape of its own (across it for S, up its side for A).
constexpr double kSignThumbWidth = 1.35;
// A finger bent this far at its first two joints together is curled into
// the palm, and drawn within the fist's one outline.
constexpr double kCurledDeg = 150;
// The lines between a fist's curled fingers are drawn this far in from its
// outline (model units; about 4 world units): the creases of the knuckle row
// from the back, the curl of the fingers from the side, so that a fist does
// not read as a plain box.
constexpr double kSignCreaseReach = 10;

// How far a drawn line may stray from the exact one when it is rounded to
// the grid (pixels): the body and the marks closely, the hands less so.
constexpr double kBodyTolerancePx = 0.5, kHandTolerancePx = 1.8;
// Shorter pieces than this (pixels) are the ticks left where a line meets
// a hand in front of it.
constexpr double kTickPx = 3;

constexpr int kMaxSigns = fp::kSignCapacity;
constexpr int kMaxWords = fp::kWordListCapacity;
constexpr size_t kWordMax = fp::kWordTextMax;
constexpr size_t kRow =
    fp::kDescriptionRowChars;  // the dictionary breaks a description after this many

struct P {
  double x = 0, y = 0;  // dictionary pixels, y up
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double len(P a) { return std::hypot(a.x, a.y); }
P unitOf(P a) {
  double l = len(a);
  return l > 1e-9 ? a * (1 / l) : P{1, 0};
}
P rotate(P a, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
P fromWorld(double x, double y) { return {x * kPxX, y * kPxY}; }

using Line = std::vector<P>;
using handlib::V3;

// ---- Reading the source ------------------------------------------------------

struct SourceLine {
  std::vector<std::string> words;
  std::string rest;  // the text after the first word, as written
  std::string where;
};

[[noreturn]] void fail(const SourceLine& line, const std::string& what) {
  throw std::runtime_error(line.where + ": " + what);
}

std::vector<SourceLine> readSource(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    SourceLine line;
    line.where = path.filename().string() + ":" + std::to_string(number);
    std::istringstream first(text);
    std::string key;
    first >> key;
    if (key == "says" || key == "words") {
      // Free text: no comments, kept as written.
      size_t at = text.find(key) + key.size();
      while (at < text.size() && text[at] == ' ') ++at;
      line.rest = text.substr(at);
      while (!line.rest.empty() && line.rest.back() == ' ') line.rest.pop_back();
      line.words = {key};
    } else {
      auto hash = text.find('#');
      if (hash != std::string::npos) text.erase(hash);
      std::istringstream words(text);
      for (std::string w; words >> w;) line.words.push_back(w);
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

double number(const SourceLine& line, size_t i) {
  if (i >= line.words.size() || !isNumber(line.words[i]))
    fail(line, "a number is expected as word " + std::to_string(i + 1));
  return std::strtod(line.words[i].c_str(), nullptr);
}

// ---- The hand shapes -----------------------------------------------------------

// One hand shape of the manual alphabet as polylines in hand-window pixels,
// with the cut across the wrist closed.
struct Shape {
  std::vector<Line> lines;
  P tip;     // the middle of the top edge of its box: the fingertips
  P centre;  // the middle of its box
};

// The hand shapes by name: the letters and digits of the manual alphabet
// from `handDir`, and the handshapes the signs need besides those (flat O,
// bent B and the like), described in `extraDir` and named after their file.
std::map<std::string, Shape> loadShapes(const std::string& handDir, const std::string& extraDir,
                                        const handlib::Model& model) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c));
  for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c));
  std::vector<std::string> extra;
  if (fs::is_directory(extraDir))
    for (const auto& entry : fs::directory_iterator(extraDir))
      if (entry.path().extension() == ".hand" &&
          entry.path().stem().extension() != ".sign")  // variants of posed hands only
        extra.push_back(entry.path().stem().string());
  std::sort(extra.begin(), extra.end());
  for (const std::string& n : extra) {
    if (n.size() < 2) throw std::runtime_error(extraDir + "/" + n + ".hand: names a letter");
    names.push_back(n);
  }
  std::vector<std::pair<std::string, std::vector<Line>>> lines;
  for (const std::string& n : names) {
    handlib::Pose pose;
    handlib::readPose({extraDir, handDir}, n, model, &pose);
    std::vector<Line> drawn;
    for (const auto& l : handgen::shapeLines(model, pose)) {
      Line px;
      for (handlib::Point p : l) px.push_back({p.x * kHandPxX, p.y * kHandPxY});
      drawn.push_back(px);
    }
    lines.push_back({n, drawn});
  }
  std::map<std::string, Shape> shapes;
  for (const auto& [name, drawn] : lines) {
    Shape s;
    s.lines = drawn;
    // The wrist runs out of the hand's frame (at its lowest row, or its left
    // edge for a hand held sideways); a line across the cut makes the hand a
    // closed outline.
    double left = 1e9, bottom = 1e9;
    for (const Line& l : s.lines)
      for (P p : l) {
        left = std::min(left, p.x);
        bottom = std::min(bottom, p.y);
      }
    double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9;
    for (const Line& l : s.lines)
      for (P p : {l.front(), l.back()}) {
        if (p.y < bottom + 0.5) {
          lowX = std::min(lowX, p.x);
          highX = std::max(highX, p.x);
        }
        if (p.x < left + 0.5 && left < -8 * kHandPxX) {
          lowY = std::min(lowY, p.y);
          highY = std::max(highY, p.y);
        }
      }
    if (highX > lowX && bottom < -8 * kHandPxY)
      s.lines.push_back({{lowX, bottom}, {highX, bottom}});
    if (highY > lowY) s.lines.push_back({{left, lowY}, {left, highY}});
    double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
    for (const Line& l : s.lines)
      for (P p : l) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
      }
    // Upright shapes have their fingertips at the top; a shape held sideways
    // (its wrist cut at the left edge) has them at the right.
    s.tip = highY > lowY ? P{x2, (y1 + y2) / 2} : P{(x1 + x2) / 2, y2};
    s.centre = {(x1 + x2) / 2, (y1 + y2) / 2};
    shapes[name] = s;
  }
  return shapes;
}

// ---- Hidden lines ----------------------------------------------------------------

constexpr double kGrid = 100;  // clipper units per pixel

cl::IntPoint grid(P p) {
  return {static_cast<cl::cInt>(std::llround(p.x * kGrid)),
          static_cast<cl::cInt>(std::llround(p.y * kGrid))};
}
P ungrid(cl::IntPoint q) { return {q.X / kGrid, q.Y / kGrid}; }

cl::Paths toPaths(const std::vector<Line>& lines) {
  cl::Paths out;
  for (const Line& l : lines) {
    cl::Path p;
    for (P q : l) p.push_back(grid(q));
    out.push_back(p);
  }
  return out;
}

std::vector<Line> toLines(const cl::Paths& paths) {
  std::vector<Line> out;
  for (const auto& path : paths) {
    Line l;
    for (const auto& q : path) l.push_back(ungrid(q));
    if (l.size() >= 2) out.push_back(l);
  }
  return out;
}

// The area a hand covers: its outline thickened, its holes filled, and
// thinned again, so that small gaps in the outline do not let lines through.
cl::Paths silhouette(const std::vector<Line>& lines) {
  constexpr double kClose = 4 * kGrid;
  cl::ClipperOffset thick;
  thick.AddPaths(toPaths(lines), cl::jtRound, cl::etOpenRound);
  cl::PolyTree tree;
  thick.Execute(tree, kClose);
  cl::Paths outer;
  for (cl::PolyNode* node = tree.GetFirst(); node; node = node->GetNext())
    if (!node->IsHole()) outer.push_back(node->Contour);
  cl::Clipper unite;
  unite.AddPaths(outer, cl::ptSubject, true);
  cl::Paths filled;
  unite.Execute(cl::ctUnion, filled, cl::pftNonZero, cl::pftNonZero);
  // Only the outermost rings: a filled outline has no holes.
  cl::Paths solid;
  for (const auto& p : filled)
    if (cl::Orientation(p)) solid.push_back(p);
  cl::ClipperOffset thin;
  thin.AddPaths(solid, cl::jtRound, cl::etClosedPolygon);
  cl::Paths out;
  thin.Execute(out, -kClose + kGrid);
  return out;
}

// The parts of the open `lines` outside (or, with `inside`, inside) `cover`.
std::vector<Line> clip(const std::vector<Line>& lines, const cl::Paths& cover, bool inside) {
  if (cover.empty()) return inside ? std::vector<Line>{} : lines;
  cl::Clipper c;
  c.AddPaths(toPaths(lines), cl::ptSubject, false);
  c.AddPaths(cover, cl::ptClip, true);
  cl::PolyTree tree;
  c.Execute(inside ? cl::ctIntersection : cl::ctDifference, tree, cl::pftNonZero, cl::pftNonZero);
  cl::Paths out;
  cl::OpenPathsFromPolyTree(tree, out);
  return toLines(out);
}

// The gap between a hand and the lines it hides (pixels): 0.9 units of
// height, 0.7 of width.
constexpr double kHaloPx = 0.9 * kPxY;

// ---- Quantising to the world grid ------------------------------------------------

using handlib::Polyline;

// A line in pixels rounded to the world grid, with only the points that the
// tolerance needs.
Polyline quantise(const Line& line, double tolPx) {
  std::vector<handlib::PixelPoint> px;
  for (P p : line) px.push_back({p.x, p.y});
  std::vector<bool> keep = handlib::cornersToKeep(px, tolPx);
  Polyline out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!keep[i]) continue;
    handlib::Point p{static_cast<int>(std::lround(line[i].x / kPxX)),
                     static_cast<int>(std::lround(line[i].y / kPxY))};
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
  return out;
}

// ---- Movement marks ----------------------------------------------------------------

constexpr double kHeadPx = 3 * kPxY;      // arrowhead barbs, 3 units
constexpr double kRepeatPx = 1.6 * kPxY;  // the second head of a repeated movement

// An open V at `tip`, pointing along `dir`.
Line head(P tip, P dir) {
  P back = unitOf(dir) * -kHeadPx;
  return {tip + rotate(back, 30), tip, tip + rotate(back, -30)};
}

void addHeads(std::vector<Line>* out, P tip, P dir, bool twice) {
  out->push_back(head(tip, dir));
  if (twice) out->push_back(head(tip - unitOf(dir) * kRepeatPx, dir));
}

// A small arc lands on only a few grid points, so its last few samples can
// round onto one straight step whose direction is far from the ideal tangent;
// a head along the tangent then loses a barb into that step. The head follows
// the arc as drawn instead: from the last grid point a step away from the end.
P gridOf(P p) { return fromWorld(std::lround(p.x / kPxX), std::lround(p.y / kPxY)); }

P drawnEnd(const Line& arc) {
  P end = gridOf(arc.back());
  for (size_t k = arc.size() - 1; k-- > 0;) {
    P d = end - gridOf(arc[k]);
    if (len(d) >= 2 * kPxY) return d;
  }
  return arc.back() - arc.front();
}

// Marks: a quadratic arc's control point lies twice its bow from the chord;
// arcs are drawn in this many pieces, circles in pieces of 30 degrees (20
// for those of a posed hand); a circle goes round 300 degrees unless told, a
// twist 220.
constexpr double kBezierBow = 2;
constexpr int kArcSteps = 6;
constexpr double kCircleStepDeg = 30, kTwistStepDeg = 20;
constexpr double kCircleSweepDeg = 300, kTwistSweepDeg = 220;
constexpr int kZigzagTurns = 4;
// Contact strokes: two fan out by 25 degrees to each side, three by 40; a
// posed hand's three run from 0.8 to 2.6 units off the contact point.
constexpr double kTickPairDeg = 25, kTickFanDeg = 40;
constexpr double kContactGapPx = 0.8 * kPxY, kContactReachPx = 2.6 * kPxY;
// How far contact strokes keep off an arrow.
constexpr double kTickClearPx = 1 * kPxY;

// Below this an arc's head is as large as the circle and hides it.
constexpr double kMinCircleRadiusPx = 4 * kPxY;

// ---- The records -------------------------------------------------------------------

struct HandPlacement {
  const Shape* shape = nullptr;
  bool mirror = false;
  bool tipAnchor = true;
  P at;
  double turn = 0;
  double scale = 1;
};

// A place in the picture: where a point of space is seen (pixels) and how
// near the viewer it lies (pixels, toward the viewer).
struct Spot {
  P at;
  double z = 0;
};

// A hand posed in space, drawn: its visible lines and the area it covers
// (pixels), how near it is, and where its named points are seen.
struct Posed {
  std::string side;  // "right" or "left"
  std::vector<Line> lines;
  cl::Paths cover;
  cl::Paths handCover;   // the hand without its wrist and forearm
  cl::Paths startCover;  // a start position's area, where it hides the body
  double depth = 0;
  bool dashed = false;  // a start position, outlined in dashes
  std::map<std::string, Spot> points;
  std::string contact;  // the point the record placed
  V3 fingers;           // the direction the fingers point (space)
};

struct Record {
  std::string gloss;
  std::string where;
  std::vector<std::string> words;
  std::string says;
  std::vector<HandPlacement> hands;  // back to front
  std::vector<Line> extra;           // drawn like the body, behind the hands
  std::vector<Line> marks;           // arrows and contact ticks, on top
  // The contact marks of posed hands: three strokes from a point, fanned
  // round a direction (degrees), turned where an arrow would meet them.
  struct Fan {
    P centre;
    double dirDeg;
  };
  std::vector<Fan> fans;
  std::vector<Posed> posed;  // hands posed in space, in record order
  // The handshapes the record draws, with how (for the sheet of handshapes).
  struct Use {
    std::string shape, fingers, palm;  // fingers and palm empty: a flat hand
    std::string where;
  };
  std::vector<Use> uses;
};

struct Signer {
  std::vector<Line> body;
  std::map<std::string, P> places;       // world units
  std::map<std::string, double> depths;  // world units of height, toward the viewer
  double handScale = 0.35;
  // Hands posed in space: world units of height per model unit, so that
  // wrist to fingertip (about 50 model units) is about the face's height.
  double handSize = kHandSize;
  double yawDeg = kCameraYawDeg, pitchDeg = kCameraPitchDeg;
  double wristLength = kSignWristLength;
};

// A place: a named point, optionally followed by an offset, or two numbers.
// Reads from word `i` on and moves `i` past what it took.
P readPlace(const SourceLine& line, size_t* i, const Signer& signer) {
  if (*i >= line.words.size()) fail(line, "a place is missing");
  const std::string& w = line.words[*i];
  double x, y;
  if (isNumber(w)) {
    x = number(line, *i);
    y = number(line, *i + 1);
    *i += 2;
  } else {
    auto it = signer.places.find(w);
    if (it == signer.places.end()) fail(line, "unknown place '" + w + "'");
    x = it->second.x;
    y = it->second.y;
    ++*i;
    if (*i + 1 < line.words.size() && isNumber(line.words[*i]) && isNumber(line.words[*i + 1])) {
      x += number(line, *i);
      y += number(line, *i + 1);
      *i += 2;
    }
  }
  return fromWorld(x, y);
}

std::vector<Line> readLines(const SourceLine& line, const Signer& signer) {
  // line x y x y ... [/ x y x y ...]: polylines of world points
  std::vector<Line> out(1);
  for (size_t i = 1; i < line.words.size();) {
    if (line.words[i] == "/") {
      out.push_back({});
      ++i;
      continue;
    }
    out.back().push_back(readPlace(line, &i, signer));
  }
  for (const Line& l : out)
    if (l.size() < 2) fail(line, "a line needs two points");
  return out;
}

void readMark(const SourceLine& line, const Signer& signer, Record* rec) {
  const std::string& key = line.words[0];
  size_t i = 1;
  if (key == "arrow") {
    // arrow FROM TO [bend b] [twice] [both]: straight, or arced to the left
    // of its direction by b units (negative: to the right).
    P a = readPlace(line, &i, signer);
    P b = readPlace(line, &i, signer);
    double bend = 0;
    bool twice = false, both = false;
    for (; i < line.words.size(); ++i) {
      if (line.words[i] == "bend")
        bend = number(line, ++i);
      else if (line.words[i] == "twice")
        twice = true;
      else if (line.words[i] == "both")
        both = true;
      else
        fail(line, "unknown word '" + line.words[i] + "'");
    }
    P d = b - a;
    if (len(d) < 0.5) fail(line, "the arrow has zero length");
    P normal = unitOf(P{-d.y, d.x});
    P c = (a + b) * 0.5 + normal * (kBezierBow * bend * kPxY);
    Line curve;
    int steps = bend == 0 ? 1 : kArcSteps;
    for (int s = 0; s <= steps; ++s) {
      double t = static_cast<double>(s) / steps;
      curve.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
    }
    rec->marks.push_back(curve);
    addHeads(&rec->marks, b, b - c, twice);
    if (both) addHeads(&rec->marks, a, a - c, twice);
  } else if (key == "circle") {
    // circle CENTRE radius [from degrees] [sweep degrees]: an arc with a head
    // at its end; a positive sweep turns counter-clockwise as seen.
    P c = readPlace(line, &i, signer);
    double r = number(line, i++) * kPxY;
    if (r < kMinCircleRadiusPx) fail(line, "a circle needs a radius of at least 4");
    double from = 90, sweep = kCircleSweepDeg;
    bool twice = false;
    for (; i < line.words.size(); ++i) {
      if (line.words[i] == "from")
        from = number(line, ++i);
      else if (line.words[i] == "sweep")
        sweep = number(line, ++i);
      else if (line.words[i] == "twice")
        twice = true;
      else
        fail(line, "unknown word '" + line.words[i] + "'");
    }
    int steps = std::max(4, static_cast<int>(std::fabs(sweep) / kCircleStepDeg));
    Line arc;
    for (int s = 0; s <= steps; ++s) {
      double a = rad(from + sweep * s / steps);
      arc.push_back(c + P{std::cos(a) * r, std::sin(a) * r});
    }
    rec->marks.push_back(arc);
    addHeads(&rec->marks, arc.back(), drawnEnd(arc), twice);
  } else if (key == "ticks") {
    // Short strokes radiating from a point of contact.
    // ticks POINT toward degrees [count n]
    P c = readPlace(line, &i, signer);
    double dir = 90;
    int count = 3;
    for (; i < line.words.size(); ++i) {
      if (line.words[i] == "toward")
        dir = number(line, ++i);
      else if (line.words[i] == "count")
        count = static_cast<int>(number(line, ++i));
      else
        fail(line, "unknown word '" + line.words[i] + "'");
    }
    double spread = count == 2 ? kTickPairDeg : kTickFanDeg;
    for (int k = 0; k < count; ++k) {
      double a = rad(dir + (count == 1 ? 0 : spread * (2.0 * k / (count - 1) - 1)));
      P u{std::cos(a), std::sin(a)};
      rec->marks.push_back({c + u * (0.6 * kPxY), c + u * (2.4 * kPxY)});
    }
  } else {
    fail(line, "unknown word '" + key + "'");
  }
}

HandPlacement readHand(const SourceLine& line, const Signer& signer,
                       const std::map<std::string, Shape>& shapes) {
  // hand right|left SHAPE tip|at PLACE [turn degrees] [back] [size k]
  if (line.words.size() < 5) fail(line, "expected: hand right|left SHAPE tip|at PLACE");
  HandPlacement h;
  const std::string& side = line.words[1];
  if (side != "right" && side != "left") fail(line, "a hand is 'right' or 'left'");
  auto it = shapes.find(line.words[2]);
  if (it == shapes.end()) fail(line, "no hand shape '" + line.words[2] + "'");
  h.shape = &it->second;
  h.mirror = side == "left";
  if (line.words[3] != "tip" && line.words[3] != "at") fail(line, "expected 'tip' or 'at'");
  h.tipAnchor = line.words[3] == "tip";
  size_t i = 4;
  h.at = readPlace(line, &i, signer);
  for (; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    if (w == "turn") {
      h.turn = number(line, ++i);
      if (std::fmod(std::fabs(h.turn), 45) != 0)
        fail(line, "hands turn by multiples of 45 degrees");
    } else if (w == "back") {
      h.mirror = !h.mirror;
    } else if (w == "size") {
      h.scale = number(line, ++i);
    } else {
      fail(line, "unknown word '" + w + "'");
    }
  }
  return h;
}

std::vector<Line> placeHand(const HandPlacement& h, double baseScale) {
  P anchor = h.tipAnchor ? h.shape->tip : h.shape->centre;
  double k = baseScale * h.scale;
  std::vector<Line> out;
  for (const Line& l : h.shape->lines) {
    Line m;
    for (P p : l) {
      P q = p - anchor;
      if (h.mirror) q.x = -q.x;
      m.push_back(h.at + rotate(q * k, h.turn));
    }
    out.push_back(m);
  }
  return out;
}

// ---- Hands posed in space ------------------------------------------------------------

// Space for the posed hands: x to the picture's right, y up, z toward the
// viewer, all in dictionary pixels (so that a circle is round).
struct Camera {
  double yawDeg, pitchDeg;
  V3 see(V3 v) const { return handlib::rotX(handlib::rotY(v, yawDeg), pitchDeg); }
  // Where a step toward the viewer is seen, per pixel of depth.
  P depthStep() const {
    V3 k = see({0, 0, 1});
    return {k.x, k.y};
  }
  P project(V3 v) const {
    P k = depthStep();
    return {v.x + k.x * v.z, v.y + k.y * v.z};
  }
};

Camera cameraOf(const Signer& signer) { return {signer.yawDeg, signer.pitchDeg}; }

// A direction word: up, down, out (toward the viewer), in (toward the
// body), other (toward the other hand), side (away from it); two joined by
// '-' (e.g. "out-up") are added.
V3 direction(const SourceLine& line, const std::string& word, const std::string& side) {
  V3 sum;
  std::stringstream parts(word);
  double toOther = side == "right" ? 1 : -1;  // the right hand is on the picture's left
  for (std::string w; std::getline(parts, w, '-');) {
    if (w == "up")
      sum = sum + V3{0, 1, 0};
    else if (w == "down")
      sum = sum + V3{0, -1, 0};
    else if (w == "out")
      sum = sum + V3{0, 0, 1};
    else if (w == "in")
      sum = sum + V3{0, 0, -1};
    else if (w == "other")
      sum = sum + V3{toOther, 0, 0};
    else if (w == "side")
      sum = sum + V3{-toOther, 0, 0};
    else
      fail(line, "'" + word + "' is not a direction (up, down, out, in, other, side)");
  }
  if (handlib::length(sum) < 1e-9) fail(line, "'" + word + "' points nowhere");
  return handlib::unit(sum);
}

Spot spotOf(const Signer& signer, const std::string& name, const Record* rec,
            const SourceLine& line) {
  auto dot = name.find('.');
  std::string prefix = dot == std::string::npos ? "" : name.substr(0, dot);
  if ((prefix == "right" || prefix == "left") && rec) {
    std::string side = prefix, point = name.substr(dot + 1);
    for (auto it = rec->posed.rbegin(); it != rec->posed.rend(); ++it)
      if (it->side == side && !it->dashed) {
        auto p = it->points.find(point);
        if (p == it->points.end()) fail(line, "the " + side + " hand has no point '" + point + "'");
        return p->second;
      }
    fail(line, "no " + side + " hand is posed before '" + name + "'");
  }
  auto it = signer.places.find(name);
  if (it == signer.places.end()) fail(line, "unknown place '" + name + "'");
  double z = signer.depths.count(name) ? signer.depths.at(name) * kPxY : 0;
  Camera cam = cameraOf(signer);
  return {cam.project({it->second.x * kPxX, it->second.y * kPxY, z}), z};
}

// A place for a posed hand or a movement: a named place or "right.POINT" /
// "left.POINT" of a hand posed before, then optionally an offset dx dy [dz]
// in world units (dz toward the viewer).
Spot readSpot(const SourceLine& line, size_t* i, const Signer& signer, const Record* rec) {
  if (*i >= line.words.size()) fail(line, "a place is missing");
  Spot s = spotOf(signer, line.words[*i], rec, line);
  ++*i;
  double d[3] = {0, 0, 0};
  for (int k = 0; k < 3 && *i < line.words.size() && isNumber(line.words[*i]); ++k, ++*i)
    d[k] = number(line, *i);
  Camera cam = cameraOf(signer);
  V3 step{d[0] * kPxX, d[1] * kPxY, d[2] * kPxY};
  s.at = s.at + cam.project(step);
  s.z += step.z;
  return s;
}

// The smallest `size` a record may give a hand: a hand beside the head
// with its fingers up (the thumb on the forehead) needs a little less height
// than the frame leaves above the face.
constexpr double kMinHandSize = 0.75;
// A forearm's length from the wrist to the elbow, world units.
constexpr double kForearmLength = 20;
// How far down from the fingertips a start position's finger lines are
// drawn (pixels).
constexpr double kStartTipBandPx = 4 * kPxY;
// Dashes of a start position, long enough to read on the grid.
constexpr double kDashPx = 2 * kPxY, kDashGapPx = 1.2 * kPxY;

// `line` cut into dashes, added to `out`.
void dashLine(const Line& line, std::vector<Line>* out) {
  std::vector<double> at{0};  // the length along the line at each point
  for (size_t i = 1; i < line.size(); ++i) at.push_back(at.back() + len(line[i] - line[i - 1]));
  auto pointAt = [&](double d) {
    size_t i = 1;
    while (i + 1 < line.size() && at[i] < d) ++i;
    double seg = at[i] - at[i - 1];
    double t = seg > 1e-9 ? (d - at[i - 1]) / seg : 0;
    return line[i - 1] + (line[i] - line[i - 1]) * std::clamp(t, 0.0, 1.0);
  };
  if (line.size() < 2) return;
  for (double from = 0; from < at.back(); from += kDashPx + kDashGapPx) {
    double to = std::min(at.back(), from + kDashPx);
    Line dash{pointAt(from)};
    for (size_t i = 1; i + 1 < line.size(); ++i)
      if (at[i] > from && at[i] < to) dash.push_back(line[i]);
    dash.push_back(pointAt(to));
    out->push_back(dash);
  }
}

// Three short strokes radiating from the hand's contact point, away from the
// middle of the hand.
// The fan of three strokes at `c`, centred on the direction `dirDeg`.
std::vector<Line> tickFan(P c, double dirDeg) {
  std::vector<Line> out;
  for (double a : {dirDeg - kTickFanDeg, dirDeg, dirDeg + kTickFanDeg}) {
    P u = rotate(P{1, 0}, a);
    out.push_back({c + u * kContactGapPx, c + u * kContactReachPx});
  }
  return out;
}

Record::Fan contactTicks(const Posed& h) {
  P c = h.points.at(h.contact).at;
  P away = c - h.points.at("palm").at;
  if (h.contact == "palm" || len(away) < 1e-6) away = P{0, 1};
  return {c, std::atan2(away.y, away.x) * 180 / kPi};
}

// The ending of a handshape's variant for the signs' size.
constexpr const char* kSignVariant = ".sign";

// Refuses, naming `line`, lines that the frame of the drawing would cut:
// nothing of a posed hand, its start position or its movement is lost.
void requireInside(const std::vector<Line>& lines, const SourceLine& line, const char* what) {
  constexpr double kRounding = 0.49;  // still rounds onto the last grid line
  for (const Line& l : lines)
    for (P p : l) {
      double x = p.x / kPxX, y = p.y / kPxY;
      if (x < kMinX - kRounding || x > kMaxX + kRounding || y < kMinY - kRounding ||
          y > kMaxY + kRounding) {
        char at[64];
        std::snprintf(at, sizeof at, " (%.0f, %.0f)", x, y);
        fail(line, std::string(what) + " reaches outside the drawing area" + at);
      }
    }
}

// Closed paths grown by pixels all round: the hand library's, whose grid is
// the same.
static_assert(kGrid == handlib::kGrid);
using handlib::grown;

// Refuses, naming `line`, a posed hand that the frame would cut. Only the
// stub of the wrist or the forearm may run out of the drawing area (it is
// cut at the frame's edge, as the body is): no line out of the frame may
// come within half a unit of the hand itself (`handCover`).
void requireHandInside(const std::vector<Line>& lines, const cl::Paths& handCover,
                       const SourceLine& line, const char* what) {
  constexpr double kRounding = 0.49;
  cl::Path frame{grid(fromWorld(kMinX - kRounding, kMinY - kRounding)),
                 grid(fromWorld(kMaxX + kRounding, kMinY - kRounding)),
                 grid(fromWorld(kMaxX + kRounding, kMaxY + kRounding)),
                 grid(fromWorld(kMinX - kRounding, kMaxY + kRounding))};
  std::vector<Line> outside = clip(lines, {frame}, false);
  if (outside.empty()) return;
  cl::ClipperOffset grow;
  grow.AddPaths(handCover, cl::jtRound, cl::etClosedPolygon);
  cl::Paths near;
  grow.Execute(near, 0.5 * kPxY * kGrid);
  std::vector<Line> cut = handCover.empty() ? outside : clip(outside, near, true);
  if (!cut.empty()) requireInside(cut, line, what);
}

// The way toward a hand's own elbow from its wrist: down, toward the hand's
// side and a little back. The straight part of a bent wrist: model units.
constexpr double kElbowAcross = 0.45, kElbowBack = 0.25;
// A stub reads as the hand's own arm when, as seen, it runs no more than a
// little toward the other side and no steeper up than 45 degrees (sines); a
// bend is sought in steps, up to the wrist's limit.
constexpr double kStubUpSin = 0.7, kStubAcrossSin = 0.1;
constexpr double kStubBendStepDeg = 5, kMaxWristBendDeg = 100;
constexpr double kBentWristLength = 2.5;

struct PoseContext {
  const handlib::Model* model;
  std::vector<std::string> dirs;  // where the handshapes are found
};

// pose right|left SHAPE fingers DIR palm DIR POINT at PLACE [dx dy [dz]]
//      [arm [DIR] [length L]] [touch]
// (and "start" with the same words for a start position, dashed)
Posed readPosed(const SourceLine& line, const Signer& signer, const PoseContext& ctx, Record* rec,
                bool dashed) {
  const auto& w = line.words;
  if (w.size() < 10 || w[3] != "fingers" || w[5] != "palm" || w[8] != "at")
    fail(line, "expected: " + w[0] + " right|left SHAPE fingers DIR palm DIR POINT at PLACE");
  Posed h;
  h.side = w[1];
  h.dashed = dashed;
  if (h.side != "right" && h.side != "left") fail(line, "a hand is 'right' or 'left'");
  handlib::Pose pose;
  try {
    // A shape may have a variant for the signs' size, NAME.sign.hand among
    // the handshapes (built on NAME with "like"), drawn for legibility there.
    std::string name = w[2];
    if (!ctx.dirs.empty() &&
        fs::exists(fs::path(ctx.dirs.front()) / (name + kSignVariant + ".hand")))
      name += kSignVariant;
    handlib::readPose(ctx.dirs, name, *ctx.model, &pose);
  } catch (const std::runtime_error& e) {
    fail(line, "the handshape '" + w[2] + "': " + e.what());
  }
  V3 f = direction(line, w[4], h.side);
  V3 n = direction(line, w[6], h.side);
  n = n - f * handlib::dot(n, f);
  if (handlib::length(n) < 0.3) fail(line, "the palm cannot face the way the fingers point");
  n = handlib::unit(n);
  bool left = h.side == "left";
  // The model is a right hand; the left is its mirror image.
  handlib::Frame frame{handlib::cross(f, n) * (left ? -1 : 1), f, n};
  h.fingers = f;
  h.contact = w[7];
  size_t i = 9;
  Spot place = readSpot(line, &i, signer, rec);

  handlib::Arm arm;
  bool withArm = false, touch = false;
  double size = 1;  // this hand's size, of the signer's hands
  double armWorld = 0;
  for (; i < w.size(); ++i) {
    if (w[i] == "size" && i + 1 < w.size() && isNumber(w[i + 1])) {
      size = number(line, ++i);
      if (size < kMinHandSize || size > 1) {
        char range[48];
        std::snprintf(range, sizeof range, "a hand's size lies between %g and 1", kMinHandSize);
        fail(line, range);
      }
    } else if (w[i] == "arm") {
      withArm = true;
      V3 dir = f * -1;
      if (i + 1 < w.size() && w[i + 1] != "length" && w[i + 1] != "touch" && w[i + 1] != "arm")
        dir = direction(line, w[++i], h.side);
      double worldLength = kForearmLength;
      if (i + 1 < w.size() && w[i + 1] == "length") {
        ++i;
        worldLength = number(line, ++i);
      }
      arm.direction = {handlib::dot(dir, frame.x), handlib::dot(dir, frame.y),
                       handlib::dot(dir, frame.z)};
      armWorld = worldLength;
    } else if (w[i] == "touch") {
      touch = true;
    } else {
      fail(line, "unknown word '" + w[i] + "'");
    }
  }
  if (armWorld > 0) arm.length = armWorld / (signer.handSize * size);
  // A hand in a sign ends in a short stub of the forearm (or the arm).
  handlib::Model model = *ctx.model;
  model.wristLength = signer.wristLength;
  for (double& r : model.thumbRadius) r *= kSignThumbWidth;
  // The stub goes straight on from the hand unless that would send it across
  // the body, up or out: a reader takes a hand whose arm comes in from the
  // other side for the other hand. Then the hand bends at the wrist and the
  // stub points down toward the hand's own elbow, low at the shoulder's side
  // and a little behind.
  bool bent = false;
  if (!withArm) {
    double toOther = left ? -1 : 1;
    V3 elbow = handlib::unit(V3{-kElbowAcross * toOther, -1, -kElbowBack});
    V3 straight = f * -1;
    // As seen: not toward the other side, nor steeply up.
    P depth = cameraOf(signer).depthStep();
    auto readsRight = [&](V3 v) {
      P seen = unitOf(P{v.x + depth.x * v.z, v.y + depth.y * v.z});
      return seen.y <= kStubUpSin && seen.x * toOther <= kStubAcrossSin;
    };
    if (!readsRight(straight)) {
      V3 toward = elbow - straight * handlib::dot(straight, elbow);
      if (handlib::length(toward) < 1e-6) toward = V3{-toOther, 0, 0};
      toward = handlib::unit(toward);
      double apartDeg = std::acos(std::clamp(handlib::dot(straight, elbow), -1.0, 1.0)) * 180 / kPi;
      V3 dir = elbow;
      // The least bend that reads, up to the wrist's limit (or the way to
      // the elbow, if that is nearer).
      for (double deg = kStubBendStepDeg; deg <= std::min(kMaxWristBendDeg, apartDeg);
           deg += kStubBendStepDeg) {
        dir = straight * std::cos(rad(deg)) + toward * std::sin(rad(deg));
        if (readsRight(dir)) break;
      }
      arm.direction = {handlib::dot(dir, frame.x), handlib::dot(dir, frame.y),
                       handlib::dot(dir, frame.z)};
      arm.length = signer.wristLength;
      model.wristLength = kBentWristLength;
      withArm = bent = true;
    }
  }
  handlib::Hand hand = handlib::buildHand(model, pose, withArm ? &arm : nullptr);
  if (bent) {
    // The wrist stays where the straight stub had it; the bent stub has no
    // forearm or elbow to name.
    hand.points["wrist"] = {0, -signer.wristLength * 0.5, 0};
    hand.points.erase("forearm");
    hand.points.erase("elbow");
  }
  if (!hand.points.count(h.contact))
    fail(line, "no point '" + h.contact +
                   "' on the hand (index, middle, fingertips, thumb, palm, "
                   "heel, back, side, knuckles, wrist, forearm, elbow)");
  Camera cam = cameraOf(signer);
  handlib::View view;
  // The hand is seen as the body and the places are: its depth shifts it
  // by the camera's step (an oblique view), so that a hand lying level
  // across the body stays level and its points land where the places are.
  P step = cam.depthStep();
  view.place = [&, step](V3 p) {
    V3 q = frame.apply(p);
    return V3{q.x + step.x * q.z, q.y + step.y * q.z, q.z};
  };
  view.frontAlong = frame.apply({0, 0, 1}).z;
  view.mirrored = left;
  // At the signs' size: no nails, and the fingers curled into the palm
  // outlined together, as one closed fist.
  view.nails = false;
  view.localDepth = true;
  view.creaseReach = kSignCreaseReach;
  view.outlineGroup = [&](const std::string& group) {
    int f = handlib::fingerIndex(group);
    if (f < 0) return group;
    const handlib::FingerPose& fp = pose.finger[f];
    return fp.bend[0] + fp.bend[1] >= kCurledDeg ? std::string("fist") : group;
  };
  handlib::Visible seen = handlib::visibleLines(hand, pose, view);
  double k = signer.handSize * size * kPxY;  // pixels per model unit
  V3 c = view.place(hand.points.at(h.contact));
  auto toPicture = [&](double x, double y) { return place.at + P{(x - c.x) * k, (y - c.y) * k}; };
  for (const auto& l : seen.lines) {
    Line px;
    for (handlib::V2 q : l) px.push_back(toPicture(q.x, q.y));
    h.lines.push_back(px);
  }
  auto toPixels = [&](const cl::Paths& rings, cl::Paths* out) {
    for (const auto& ring : rings) {
      cl::Path px;
      for (const auto& q : ring)
        px.push_back(grid(toPicture(q.X / handlib::kGrid, q.Y / handlib::kGrid)));
      out->push_back(px);
    }
  };
  toPixels(seen.cover, &h.cover);
  toPixels(seen.handCover, &h.handCover);
  for (const auto& [name, at] : hand.points) {
    V3 v = view.place(at);
    h.points[name] = {toPicture(v.x, v.y), place.z + (v.z - c.z) * k};  // z: depth in space
  }
  h.depth = h.points.at("palm").z;
  if (std::getenv("SIGNGEN_DEBUG"))
    for (const auto& [name, sp] : h.points)
      std::fprintf(stderr, "%s %s: %s (%.1f, %.1f) z %.1f\n", line.where.c_str(), h.side.c_str(),
                   name.c_str(), sp.at.x / kPxX, sp.at.y / kPxY, sp.z / kPxY);
  if (dashed) {
    // Only the outer silhouette, in dashes (no finger lines inside it). It
    // hides the body's and the face's lines under it, so that it does not
    // dissolve into the eyes and the mouth, but no hand's lines.
    // Narrow gaps (between spread fingers) are closed first: in dashes they
    // would only make a crowd of short strokes.
    cl::Paths closedCover;
    {
      constexpr double kCloseGapPx = 0.9 * kPxY;
      cl::ClipperOffset grow, shrink;
      grow.AddPaths(h.cover, cl::jtRound, cl::etClosedPolygon);
      cl::Paths grown;
      grow.Execute(grown, kCloseGapPx * kGrid);
      shrink.AddPaths(grown, cl::jtRound, cl::etClosedPolygon);
      shrink.Execute(closedCover, -kCloseGapPx * kGrid);
    }
    std::vector<Line> dashes;
    for (const auto& ring : closedCover) {
      if (!cl::Orientation(ring)) continue;  // a hole
      Line closed;
      for (const auto& q : ring) closed.push_back(ungrid(q));
      if (!closed.empty()) closed.push_back(closed.front());
      dashLine(closed, &dashes);
    }
    // A silhouette alone is a plain slab for a flat hand; the lines between
    // the fingers near their tips are dashed too, so that it reads as a
    // hand.
    {
      P tip = h.points.at("fingertips").at, base = h.points.at("wrist").at;
      P along = unitOf(tip - base), across{-along.y, along.x};
      constexpr double kReach = 40 * kPxY;
      cl::Path band{grid(tip - along * kStartTipBandPx - across * kReach),
                    grid(tip + along * kReach - across * kReach),
                    grid(tip + along * kReach + across * kReach),
                    grid(tip - along * kStartTipBandPx + across * kReach)};
      std::vector<Line> inner =
          clip(clip(h.lines, grown(closedCover, -0.6 * kPxY), true), {band}, true);
      for (const Line& l : inner) dashLine(l, &dashes);
    }
    h.lines = dashes;
    h.startCover = closedCover;
    h.cover.clear();
  }
  requireHandInside(h.lines, h.handCover, line, dashed ? "the start position" : "the hand");
  if (touch) {
    Record::Fan fan = contactTicks(h);
    requireInside(tickFan(fan.centre, fan.dirDeg), line, "the contact mark");
    rec->fans.push_back(fan);
  }
  return h;
}

// ---- Movement from a posed hand --------------------------------------------------------

// The arrow leaves this far from the hand's leading point, world units.
constexpr double kArrowGapPx = 1 * kPxY;
constexpr double kStemApartPx = 1.3 * kPxY;  // the two lines of a stem toward or away
// An arrow that leaves the hand's outline further than this from the leading
// point is drawn beside the hand, moved by at most the second.
constexpr double kLeadReachPx = 2.5 * kPxY, kMaxBesidePx = 8 * kPxY;
// The shortest arrow left after its gap from the hand, and the shortest
// stem an arrow is drawn with.
constexpr double kMinArrowPx = 3 * kPxY, kMinStemPx = 4 * kPxY;
// A stem of two lines (toward or away from the viewer) needs more length to
// read as two lines and not as a thick tick.
constexpr double kMinDeepStemPx = 6 * kPxY;
constexpr double kZigzagAmplitudePx = 1.2 * kPxY;
constexpr double kTwistRadiusPx = 6.5 * kPxY;  // round the wrist, clear of it
// ... or larger, up to this, where the hand would hide it; it keeps this far
// off the hand's outline, with at least this share of its sweep, and is
// seen at least this deep for its width.
constexpr double kMaxTwistRadiusPx = 11.5 * kPxY, kTwistClearPx = 1.4 * kPxY;
constexpr double kTwistClearShare = 0.8, kTwistDepthRatio = 0.4;
// A circle in the side's plane is drawn at least this wide for its height,
// one in the floor's at least this tall for its width; a forward circle's
// last this many degrees are a stem of two lines.
constexpr double kSideCircleWidth = 0.55, kFloorCircleHeight = 0.36;
constexpr double kCircleStemDeg = 70;
// A circle is moved beside the hand unless this share of it shows clear.
constexpr double kCircleClearShare = 0.75;

// The part of an arrow's path from where it leaves the hand it starts on:
// the stretch over the hand itself would only cross its lines. A path that
// never leaves the hand is kept whole.
Line leaveHand(const Line& path, const cl::Paths& cover) {
  if (cover.empty() || path.size() < 2) return path;
  std::vector<Line> outside = clip({path}, cover, false);
  P end = path.back();
  for (const Line& piece : outside) {
    if (len(piece.back() - end) < 0.5) return piece;
    if (len(piece.front() - end) < 0.5) return Line(piece.rbegin(), piece.rend());
  }
  return path;
}

// Whether every point of `l` lies in the drawing area (with the rounding
// onto its last grid line).
bool insideFrame(const Line& l) {
  constexpr double kRounding = 0.49;
  for (P p : l) {
    double x = p.x / kPxX, y = p.y / kPxY;
    if (x < kMinX - kRounding || x > kMaxX + kRounding || y < kMinY - kRounding ||
        y > kMaxY + kRounding)
      return false;
  }
  return true;
}

// `line` without its first `px` pixels of length (kept whole if it is not
// much longer).
Line dropFront(const Line& line, double px) {
  double total = 0;
  for (size_t i = 1; i < line.size(); ++i) total += len(line[i] - line[i - 1]);
  if (total < px + kMinArrowPx) return line;
  double gone = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    double seg = len(line[i] - line[i - 1]);
    if (gone + seg > px) {
      Line out{line[i - 1] + (line[i] - line[i - 1]) * ((px - gone) / seg)};
      out.insert(out.end(), line.begin() + static_cast<long>(i), line.end());
      return out;
    }
    gone += seg;
  }
  return line;
}

// `path` moved sideways (square to its way) by the least amount that takes
// all of it a unit clear of the hand `cover`; empty if no move up to 8
// units does.
Line besideHand(const Line& path, const cl::Paths& cover) {
  cl::Paths keepOff = grown(cover, kArrowGapPx);
  P across = unitOf(path.back() - path.front());
  across = P{-across.y, across.x};
  for (double d = 0.5 * kPxY; d <= kMaxBesidePx; d += 0.5 * kPxY)
    for (double side : {1.0, -1.0}) {
      Line moved;
      for (P p : path) moved.push_back(p + across * (d * side));
      std::vector<Line> heads;
      addHeads(&heads, moved.back(), moved.back() - moved[moved.size() - 2], true);
      bool inside = insideFrame(moved);
      for (const Line& l : heads) inside &= insideFrame(l);
      if (inside && clip({moved}, keepOff, true).empty()) return moved;
    }
  return {};
}

// How much deeper than it is a round path in space (`round`, about its
// centre) is drawn so that, seen through `cam`, `ratioOf` (of its width and
// height as seen) reaches `want`: a circle seen nearly edge on is opened out
// like one in perspective.
template <typename Ratio>
double deepenUntil(const std::vector<V3>& round, const Camera& cam, double want, Ratio ratioOf) {
  double deeper = 1;
  for (int pass = 0; pass < 4; ++pass) {
    double x1 = 1e18, x2 = -1e18, y1 = 1e18, y2 = -1e18;
    for (V3 q : round) {
      P seen = cam.project({q.x, q.y, q.z * deeper});
      x1 = std::min(x1, seen.x), x2 = std::max(x2, seen.x);
      y1 = std::min(y1, seen.y), y2 = std::max(y2, seen.y);
    }
    double ratio = ratioOf(x2 - x1, y2 - y1);
    if (ratio >= want) break;
    deeper *= want / std::max(ratio, 0.05);
  }
  return deeper;
}

// A twist's arc round the wrist (`wrist`, seen), about the fingers' axis `n`
// from `e1`, turning `sweepDeg`. A hand held upright would hide most of it,
// so the arc is placed where it shows: the smallest radius, and the turn of
// its start round the axis, that keep it and its head clear of the hand's
// outline by a unit; it is seen at least 0.4 as deep as wide, like a circle
// in perspective.
Line clearTwist(const Posed& h, P wrist, V3 n, V3 e1, double sweepDeg, bool both,
                const Camera& cam) {
  cl::Paths keepOff = grown(h.cover, kTwistClearPx);
  int steps = std::max(6, static_cast<int>(std::fabs(sweepDeg) / kTwistStepDeg));
  auto arcOf = [&](double radius, double phaseDeg) {
    V3 a0 = handlib::unit(e1 * std::cos(rad(phaseDeg)) +
                          handlib::cross(n, e1) * std::sin(rad(phaseDeg)));
    V3 a1 = handlib::cross(n, a0);
    std::vector<V3> round;
    for (int s = 0; s <= steps; ++s) {
      double a = rad(sweepDeg * s / steps);
      round.push_back((a0 * std::cos(a) + a1 * std::sin(a)) * radius);
    }
    // An axis pointing at the viewer already shows the arc round.
    double deeper = std::fabs(n.z) > 0.9
                        ? 1
                        : deepenUntil(round, cam, kTwistDepthRatio, [](double w, double t) {
                            return std::min(w, t) / std::max(std::max(w, t), 1e-6);
                          });
    Line arc;
    for (V3 q : round) arc.push_back(wrist + cam.project({q.x, q.y, q.z * deeper}));
    return arc;
  };
  auto lengthOf = [](const Line& l) {
    double total = 0;
    for (size_t i = 1; i < l.size(); ++i) total += len(l[i] - l[i - 1]);
    return total;
  };
  // The longest stretch of `arc` clear of the hand, in the arc's own order.
  auto clearPart = [&](const Line& arc) {
    Line best;
    for (Line piece : clip({arc}, keepOff, false)) {
      auto at = [&](P p) {
        size_t k = 0;
        for (size_t i = 1; i < arc.size(); ++i)
          if (len(arc[i] - p) < len(arc[k] - p)) k = i;
        return k;
      };
      if (at(piece.front()) > at(piece.back())) std::reverse(piece.begin(), piece.end());
      if (lengthOf(piece) > lengthOf(best)) best = piece;
    }
    return best;
  };
  Line best;
  double bestShare = -1;
  for (double radius = kTwistRadiusPx; radius <= kMaxTwistRadiusPx + 1e-9; radius += kPxY)
    for (double phase : {0, 30, -30, 60, -60, 90, -90, 120, -120, 150, -150, 180}) {
      Line arc = arcOf(radius, phase);
      Line part = clearPart(arc);
      if (part.size() < 2) continue;
      std::vector<Line> heads;
      addHeads(&heads, part.back(), drawnEnd(part), false);
      if (both) addHeads(&heads, part.front(), part.front() - part[1], false);
      bool inside = true;
      for (const Line& l : heads) inside &= insideFrame(l);
      if (!inside || !insideFrame(part)) continue;
      bool headClear = clip(heads, keepOff, true).empty();
      double share = lengthOf(part) / lengthOf(arc) - (headClear ? 0 : 1);
      if (share >= kTwistClearShare) return part;
      if (share > bestShare) best = part, bestShare = share;
    }
  return best.size() >= 2 ? best : leaveHand(arcOf(kTwistRadiusPx, 0), h.cover);
}

// A circle the hand would mostly hide (its path `path` through the leading
// point, as posed) is turned round the leading point, and if need be made
// up to 3 units larger, until most of it shows beside the hand: the first of
// `circleAt(turn, grow)` that keeps kCircleClearShare of its length a unit
// clear of the hand's outline, inside the frame; else the one that shows
// most. A circle that already shows is kept as posed.
template <typename CircleAt>
Line clearCircle(const Line& path, const cl::Paths& cover, CircleAt circleAt) {
  cl::Paths keepOff = grown(cover, kArrowGapPx);
  auto lengthOf = [](const Line& l) {
    double total = 0;
    for (size_t i = 1; i < l.size(); ++i) total += len(l[i] - l[i - 1]);
    return total;
  };
  auto shown = [&](const Line& l) {
    double longest = 0;
    for (const Line& piece : clip({l}, keepOff, false))
      longest = std::max(longest, lengthOf(piece));
    return longest / std::max(lengthOf(l), 1e-6);
  };
  double best = shown(path);
  if (best >= kCircleClearShare || !insideFrame(path)) return path;
  Line bestPath = path;
  for (double grow = 0; grow <= 3 * kPxY + 1e-9; grow += kPxY)
    for (double turn : {0, 30, -30, 60, -60, 90, -90, 120, -120, 150, -150, 180}) {
      if (grow == 0 && turn == 0) continue;
      Line l = circleAt(turn, grow);
      if (!insideFrame(l)) continue;
      double share = shown(l);
      if (share >= kCircleClearShare) return l;
      if (share > best + 0.05) best = share, bestPath = l;
    }
  return bestPath;
}

const Posed& handFor(const SourceLine& line, const Record& rec, const std::string& side,
                     bool dashed) {
  for (auto it = rec.posed.rbegin(); it != rec.posed.rend(); ++it)
    if (it->side == side && it->dashed == dashed) return *it;
  fail(line,
       "no " + side + (dashed ? " start position" : " hand") + " is posed before the movement");
}

// move [right|left] KIND ... [from POINT] [twice] [both] [alternate]
//   [shift DX DY]
//   KIND: straight DX DY [DZ] | arc DX DY [DZ] bend B | zigzag DX DY [DZ]
//         | circle R [wall|floor|side] [toward DIR] [sweep DEG] | twist [sweep DEG]
void readMove(const SourceLine& line, const Signer& signer, Record* rec) {
  const auto& w = line.words;
  size_t i = 1;
  std::string side = "right";
  if (i < w.size() && (w[i] == "right" || w[i] == "left")) side = w[i++];
  if (i >= w.size()) fail(line, "a movement kind is missing");
  std::string kind = w[i++];
  V3 d;
  double bend = 0, radius = 0, sweep = kCircleSweepDeg;
  std::string plane = "wall", toward;
  bool toSpot = false;
  Spot target;
  if (kind == "straight" || kind == "arc" || kind == "zigzag") {
    if (i < w.size() && w[i] == "to") {
      ++i;
      target = readSpot(line, &i, signer, rec);
      toSpot = true;
    } else {
      double v[3] = {0, 0, 0};
      for (int k = 0; k < 3 && i < w.size() && isNumber(w[i]); ++k, ++i) v[k] = number(line, i);
      d = {v[0] * kPxX, v[1] * kPxY, v[2] * kPxY};
      if (handlib::length(d) < kPxY) fail(line, "the movement is too short to draw (zero length)");
    }
  } else if (kind == "circle") {
    radius = number(line, i++) * kPxY;
    if (radius < kMinCircleRadiusPx) fail(line, "a circle needs a radius of at least 4");
  } else if (kind == "twist") {
    radius = kTwistRadiusPx;
    sweep = kTwistSweepDeg;
  } else {
    fail(line, "unknown movement '" + kind + "' (straight, arc, zigzag, circle, twist)");
  }
  std::string from;
  bool twice = false, both = false, alternate = false, fromStart = false;
  P shift{0, 0};  // the whole arrow moved in the picture, pixels
  for (; i < w.size(); ++i) {
    if (w[i] == "shift" && i + 2 < w.size() && isNumber(w[i + 1]) && isNumber(w[i + 2])) {
      shift = fromWorld(number(line, i + 1), number(line, i + 2));
      i += 2;
    } else if (w[i] == "bend")
      bend = number(line, ++i);
    else if (w[i] == "sweep")
      sweep = number(line, ++i);
    else if (w[i] == "wall" || w[i] == "floor" || w[i] == "side")
      plane = w[i];
    else if (w[i] == "toward" && i + 1 < w.size())
      toward = w[++i];
    else if (w[i] == "from" && i + 1 < w.size())
      from = w[++i];
    else if (w[i] == "twice")
      twice = true;
    else if (w[i] == "both")
      both = true;
    else if (w[i] == "alternate")
      alternate = true;
    else if (w[i] == "start")
      fromStart = true;
    else
      fail(line, "unknown word '" + w[i] + "'");
  }
  if (kind == "arc" && bend == 0) fail(line, "an arc needs 'bend B'");
  Camera cam = cameraOf(signer);
  auto draw = [&](const Posed& h, double sign) {
    std::string lead = from.empty() ? h.contact : from;
    if (!h.points.count(lead)) fail(line, "no point '" + lead + "' on the hand");
    P start = h.points.at(lead).at;
    Line path;
    bool deep = false, sideStem = false, placed = false;
    int stemPoints = 0;
    if (kind == "circle" || kind == "twist") {
      V3 n = plane == "floor" ? V3{0, 1, 0} : plane == "side" ? V3{1, 0, 0} : V3{0, 0, 1};
      if (kind == "twist") n = h.fingers;
      // By default the circle lies beyond the leading point, away from the
      // middle of the hand, so that it does not run across the hand.
      P outward = start - h.points.at("palm").at;
      if (len(outward) < 1e-6) outward = P{0, 1};
      V3 u = toward.empty() ? V3{outward.x, outward.y, 0} : direction(line, toward, h.side);
      if (toward.empty() && plane == "floor") u = {outward.x, 0, -outward.y};
      u = u - n * handlib::dot(u, n);
      if (handlib::length(u) < 0.1) u = handlib::cross(n, V3{1, 0, 0});
      u = handlib::unit(u);
      // The circle passes through the leading point; its centre lies toward u.
      V3 e1 = u * -1;
      int steps = std::max(6, static_cast<int>(std::fabs(sweep) / kTwistStepDeg));
      if (kind == "twist") {
        start = h.points.at("wrist").at;
        path = clearTwist(h, start, n, e1, sweep * sign, both, cam);
        placed = true;
      } else {
        // The circle through the leading point whose centre lies toward
        // `toward` (square to the axis), of radius `r`.
        auto circleToward = [&](V3 toward, double r) {
          V3 f1 = toward * -1, f2 = handlib::cross(n, f1);
          V3 centre = toward * r;
          std::vector<V3> round;
          for (int s = 0; s <= steps; ++s) {
            double a = rad(sweep * sign * s / steps);
            round.push_back(centre + (f1 * std::cos(a) + f2 * std::sin(a)) * r);
          }
          // A circle in the side's plane or the floor's is seen nearly edge
          // on, a narrow loop that reads as up and down (or side to side);
          // its depth is drawn deeper, like a circle in perspective, until it
          // is at least about half as wide as tall (a third as tall as wide
          // on the floor).
          double deeper = 1;
          if (plane == "side")
            deeper = deepenUntil(round, cam, kSideCircleWidth,
                                 [](double w, double t) { return w / std::max(t, 1e-6); });
          else if (plane != "wall")
            deeper = deepenUntil(round, cam, kFloorCircleHeight,
                                 [](double w, double t) { return t / std::max(w, 1e-6); });
          Line out;
          for (V3 q : round) out.push_back(start + cam.project({q.x, q.y, q.z * deeper}));
          return out;
        };
        path = circleToward(u, radius);
        path = clearCircle(path, h.cover, [&](double turnDeg, double grow) {
          V3 turned = handlib::unit(u * std::cos(rad(turnDeg)) +
                                    handlib::cross(n, u) * std::sin(rad(turnDeg)));
          return circleToward(turned, radius + grow);
        });
      }
      sideStem = kind == "circle" && plane == "side";
      stemPoints =
          std::max(2, static_cast<int>(std::lround(kCircleStemDeg * steps / std::fabs(sweep)))) + 1;
    } else {
      V3 dd = d * sign;
      P flat = cam.project(dd);
      if (toSpot) {
        // The way to the target, seen; what of it is depth.
        double dz = target.z - h.points.at(lead).z;
        flat = target.at - start;
        P k = cam.depthStep();
        dd = {flat.x - k.x * dz, flat.y - k.y * dz, dz};
        if (len(flat) < kPxY) fail(line, "the movement is too short to draw (zero length)");
      }
      deep = std::fabs(dd.z) > std::hypot(dd.x, dd.y);
      P along = unitOf(flat);
      P a = start + along * kArrowGapPx, b = start + flat;
      if (kind == "zigzag") {
        constexpr int kZigs = kZigzagTurns;
        P across = P{-along.y, along.x} * kZigzagAmplitudePx;
        path.push_back(a);
        for (int z = 1; z < kZigs; ++z)
          path.push_back(a + (b - a) * (static_cast<double>(z) / kZigs) +
                         across * (z % 2 ? 1 : -1));
        path.push_back(b);
      } else {
        P normal = P{-(b - a).y, (b - a).x};
        P c = (a + b) * 0.5 + unitOf(normal) * (kBezierBow * bend * kPxY);
        int steps = bend == 0 ? 1 : kArcSteps;
        for (int s = 0; s <= steps; ++s) {
          double t = static_cast<double>(s) / steps;
          path.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
        }
      }
    }
    if (len(path.back() - path.front()) < 1e-6 && path.size() < 3)
      fail(line, "the movement is too short to draw (zero length)");
    if (!placed) {
      Line left = leaveHand(path, h.cover);
      if (len(left.front() - path.front()) > 0.5) {
        // The way first runs over the hand. Where it leaves the outline
        // near the leading point, the arrow begins there, a gap past the
        // outline; where it would only leave far off (at the heel or the
        // wrist, when the fingertips lead), it is drawn beside the hand
        // instead, level with the leading point, just clear of the hand.
        P lead = h.points.at(from.empty() ? h.contact : from).at;
        Line beside = kind == "circle" ? Line{} : besideHand(path, h.cover);
        if (len(left.front() - lead) > kLeadReachPx && beside.size() >= 2)
          left = beside;
        else
          left = dropFront(left, kArrowGapPx);
      }
      path = left;
    }
    // `shift`: the arrow, as it would be drawn, moved beside the hand (a
    // peel down beside a finger, clear of the other hand's fingers); the
    // other hand of `alternate` mirrors it.
    if (shift.x != 0 || shift.y != 0) {
      P by{h.side == side ? shift.x : -shift.x, shift.y};
      for (P& p : path) p = p + by;
    }
    if (kind != "circle" && kind != "twist") {
      // Never a head without a stem: a short arrow is drawn on to its least
      // length along its last direction.
      // The heads of a repeated or back-and-forth movement need room of
      // their own; a back-and-forth arrow grows at both ends.
      double least = (deep ? kMinDeepStemPx : kMinStemPx) + (both ? kHeadPx : 0) +
                     (twice ? kRepeatPx * (both ? 2 : 1) : 0);
      double total = 0;
      for (size_t k = 1; k < path.size(); ++k) total += len(path[k] - path[k - 1]);
      if (total < least && path.size() >= 2) {
        double grow = both ? (least - total) / 2 : least - total;
        path.back() = path.back() + unitOf(path.back() - path[path.size() - 2]) * grow;
        if (both) path.front() = path.front() + unitOf(path.front() - path[1]) * grow;
      }
    }
    requireInside({path}, line, "the movement");
    if (deep) {
      // Toward or away from the viewer: a stem of two lines.
      P along = unitOf(path.back() - path.front());
      P apart = P{-along.y, along.x} * (kStemApartPx / 2);
      Line l1, l2;
      for (P p : path) {
        l1.push_back(p + apart);
        l2.push_back(p - apart);
      }
      rec->marks.push_back(l1);
      rec->marks.push_back(l2);
    } else if (sideStem && static_cast<int>(path.size()) > stemPoints) {
      // A forward circle: its last stretch, into the head, is a stem of two
      // lines, as a movement toward or away from the viewer is.
      size_t from = path.size() - stemPoints;
      rec->marks.push_back(Line(path.begin(), path.begin() + from + 1));
      Line l1, l2;
      for (size_t k = from; k < path.size(); ++k) {
        P along = unitOf(path[std::min(k + 1, path.size() - 1)] - path[k > 0 ? k - 1 : 0]);
        P apart = P{-along.y, along.x} * (kStemApartPx / 2);
        l1.push_back(path[k] + apart);
        l2.push_back(path[k] - apart);
      }
      rec->marks.push_back(l1);
      rec->marks.push_back(l2);
    } else {
      rec->marks.push_back(path);
    }
    P endDir =
        kind == "circle" || kind == "twist" ? drawnEnd(path) : path.back() - path[path.size() - 2];
    std::vector<Line> heads;
    addHeads(&heads, path.back(), endDir, twice);
    if (both) addHeads(&heads, path.front(), path.front() - path[1], twice);
    requireInside(heads, line, "the arrowhead");
    rec->marks.insert(rec->marks.end(), heads.begin(), heads.end());
  };
  draw(handFor(line, *rec, side, fromStart), 1);
  if (alternate) draw(handFor(line, *rec, side == "right" ? "left" : "right", fromStart), -1);
}

// The contact marks of `rec`: each fan turned, by as little as it takes,
// so that it keeps a unit off every arrow and arrowhead (a fan that runs
// into a head makes a starburst that reads as neither), inside the frame.
std::vector<Line> contactMarks(const Record& rec) {
  std::vector<Line> out;
  cl::Paths arrows;
  if (!rec.marks.empty()) {
    cl::ClipperOffset grow;
    grow.AddPaths(toPaths(rec.marks), cl::jtRound, cl::etOpenRound);
    grow.Execute(arrows, kTickClearPx * kGrid);
  }
  for (const Record::Fan& fan : rec.fans) {
    std::vector<Line> ticks = tickFan(fan.centre, fan.dirDeg);
    for (double turn : {0, 30, -30, 60, -60, 90, -90, 120, -120, 150, -150, 180}) {
      std::vector<Line> turned = tickFan(fan.centre, fan.dirDeg + turn);
      bool inside = true;
      for (const Line& l : turned) inside &= insideFrame(l);
      if (inside && (arrows.empty() || clip(turned, arrows, true).empty())) {
        ticks = turned;
        break;
      }
    }
    out.insert(out.end(), ticks.begin(), ticks.end());
  }
  return out;
}

std::string drawRecord(const Record& rec, const Signer& signer, int number) {
  // Every hand, back to front: those placed flat in record order, those
  // posed in space by their depth.
  struct Drawn {
    std::vector<Line> lines;
    cl::Paths cover;
    double depth;
  };
  std::vector<Drawn> hands;
  for (size_t k = 0; k < rec.hands.size(); ++k) {
    std::vector<Line> lines = placeHand(rec.hands[k], signer.handScale);
    hands.push_back({lines, silhouette(lines), -1e6 + static_cast<double>(k)});
  }
  std::vector<Line> body = signer.body;
  body.insert(body.end(), rec.extra.begin(), rec.extra.end());
  std::vector<Line> dashes;
  cl::Paths starts;
  for (const Posed& h : rec.posed) {
    if (h.dashed) {
      dashes.insert(dashes.end(), h.lines.begin(), h.lines.end());
      starts.insert(starts.end(), h.startCover.begin(), h.startCover.end());
    } else {
      hands.push_back({h.lines, h.cover, h.depth});
    }
  }
  // A start position hides the body under it; it is drawn behind every
  // solid hand, like the body.
  if (!starts.empty()) body = clip(body, handlib::unite(starts), false);
  body.insert(body.end(), dashes.begin(), dashes.end());
  std::stable_sort(hands.begin(), hands.end(),
                   [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });

  // What the hands from `first` on hide, with a halo round them: a line
  // behind a hand stops a little short of its outline, so that two hands in
  // contact (or a hand on the face) stay two outlines, not one knot.
  auto coverFrom = [&](size_t first) {
    cl::Clipper c;
    for (size_t k = first; k < hands.size(); ++k) c.AddPaths(hands[k].cover, cl::ptSubject, true);
    cl::Paths united;
    c.Execute(cl::ctUnion, united, cl::pftNonZero, cl::pftNonZero);
    cl::ClipperOffset halo;
    halo.AddPaths(united, cl::jtRound, cl::etClosedPolygon);
    cl::Paths out;
    halo.Execute(out, kHaloPx * kGrid);
    return out;
  };
  struct Piece {
    std::vector<Line> lines;
    double tolPx;
  };
  std::vector<Piece> pieces;
  pieces.push_back({clip(body, coverFrom(0), false), kBodyTolerancePx});
  for (size_t k = 0; k < hands.size(); ++k)
    pieces.push_back({clip(hands[k].lines, coverFrom(k + 1), false), kHandTolerancePx});
  pieces.push_back({rec.marks, kBodyTolerancePx});
  pieces.push_back({contactMarks(rec), kBodyTolerancePx});

  cl::Path frame{grid(fromWorld(kMinX, kMinY)), grid(fromWorld(kMaxX, kMinY)),
                 grid(fromWorld(kMaxX, kMaxY)), grid(fromWorld(kMinX, kMaxY))};
  std::vector<Polyline> lines;
  for (const Piece& piece : pieces) {
    for (const Line& l : clip(piece.lines, {frame}, true)) {
      double total = 0;
      for (size_t i = 1; i < l.size(); ++i) total += len(l[i] - l[i - 1]);
      if (total < kTickPx) continue;  // a tick where a line meets a hand in front of it
      Polyline q = quantise(l, piece.tolPx);
      if (q.size() >= 2) lines.push_back(q);
    }
  }
  lines = handlib::chainPolylines(lines);

  char header[8];
  std::snprintf(header, sizeof header, "S%03d ", number);
  for (const Polyline& l : lines)
    for (handlib::Point p : l)
      if (p.x < kMinX || p.x > kMaxX || p.y < kMinY || p.y > kMaxY)
        throw std::runtime_error(rec.where + ": a point lies outside the drawing area");
  std::string out = handlib::encodePath(header, lines, false);
  if (out.size() + 1 > static_cast<size_t>(fp::kLineBufferBytes))
    throw std::runtime_error(rec.where + ": the drawing is longer than a line may be");
  return out;
}

// The description as stored: one row of at most 78 characters, or two rows
// where the first is padded with blanks so that the dictionary's break after
// character 78 falls between two words.
std::string layOut(const std::string& says, const std::string& where) {
  if (says.empty()) throw std::runtime_error(where + ": the description is missing");
  if (says.size() <= kRow) return says;
  size_t cut = says.rfind(' ', kRow - 1);
  if (cut == std::string::npos)
    throw std::runtime_error(where + ": the description has no blank to break at");
  std::string first = says.substr(0, cut);
  std::string second = says.substr(cut + 1);
  if (second.size() > kRow)
    throw std::runtime_error(where + ": the description needs more than two rows");
  first.resize(kRow, ' ');
  return first + second;
}

bool validWord(const std::string& w) {
  if (w.empty() || w.size() > kWordMax) return false;
  for (char c : w)
    if (!((c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'')) return false;
  return w.front() != ' ' && w.back() != ' ';
}

}  // namespace

namespace {

// FNV-1a: a fixed shuffle of the handshapes, so that the sheet's order tells
// nothing.
uint32_t scramble(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// Where the sheet of handshapes puts each hand's palm (world units).
constexpr double kSheetX = 30, kSheetY = 28, kSheetApart = 20;
// ... and a hand pointing across: left of the middle, the views one above
// another.
constexpr double kSheetAcrossLeft = 8, kSheetAcrossApart = 14;

// Every handshape of `records` once, posed fingers up in three views, without
// the signer.
std::vector<Record> sheetRecords(const std::vector<Record>& records, Signer* signer,
                                 const PoseContext& ctx) {
  std::map<std::string, Record::Use> first;
  for (const Record& rec : records)
    for (const Record::Use& u : rec.uses) first.emplace(u.shape, u);
  std::vector<Record::Use> uses;
  for (const auto& [name, u] : first) uses.push_back(u);
  std::sort(uses.begin(), uses.end(), [](const Record::Use& a, const Record::Use& b) {
    return scramble(a.shape) < scramble(b.shape);
  });
  signer->body.clear();
  signer->places["sheet.front"] = {kSheetX - kSheetApart, kSheetY};
  signer->places["sheet.little"] = {kSheetX, kSheetY};
  signer->places["sheet.thumb"] = {kSheetX + kSheetApart, kSheetY};
  // A hand pointing across takes the width: its views are stacked.
  for (int v = 0; v < 3; ++v)
    signer->places["sheet.across" + std::to_string(v + 1)] = {
        kSheetX - kSheetAcrossLeft, kSheetY + (1 - v) * kSheetAcrossApart};
  std::vector<Record> out;
  for (size_t k = 0; k < uses.size(); ++k) {
    const Record::Use& u = uses[k];
    Record rec;
    rec.gloss = u.shape;
    rec.where = u.where;
    std::string code(1, static_cast<char>('A' + k % 26));
    if (k >= 26) code = std::string(1, static_cast<char>('A' + k / 26 - 1)) + code;
    rec.words = {"HANDSHAPE " + code};
    // Three views of the shape: the palm toward the viewer, the little
    // finger's edge and the thumb's edge, fingers up; G, H and closed G, which signs
    // hold pointing across the body, pointing that way with the palm in,
    // down and out; P, the K hand pointing down, fingers down.
    bool across = u.shape == "G" || u.shape == "H" || u.shape == "closedG";
    bool down = u.shape == "P";
    rec.says = u.shape + (across ? ": fingers across; palm in; palm down; palm out"
                          : down ? ": fingers down; palm out; little finger's edge; thumb's edge"
                                 : ": palm out; little finger's edge; thumb's edge");
    const char* fingers = across ? "other" : down ? "down" : "up";
    const char* palms[3] = {"out", "other", "side"};
    if (across) palms[0] = "in", palms[1] = "down", palms[2] = "out";
    const char* places[3] = {"sheet.front", "sheet.little", "sheet.thumb"};
    if (across)
      places[0] = "sheet.across1", places[1] = "sheet.across2", places[2] = "sheet.across3";
    for (int v = 0; v < 3; ++v) {
      SourceLine line;
      line.where = u.where;
      line.words = {"pose", "right",  u.shape, "fingers", fingers,
                    "palm", palms[v], "palm",  "at",      places[v]};
      rec.posed.push_back(readPosed(line, *signer, ctx, &rec, false));
    }
    out.push_back(rec);
  }
  return out;
}

Output build(const std::string& signDir, const std::string& handDir, bool sheet);

}  // namespace

Output generate(const std::string& signDir, const std::string& handDir) {
  return build(signDir, handDir, false);
}

Output handshapeSheet(const std::string& signDir, const std::string& handDir) {
  return build(signDir, handDir, true);
}

namespace {

Output build(const std::string& signDir, const std::string& handDir, bool sheet) {
  handlib::Model model = handlib::readModel(handDir + "/model.hand");
  std::map<std::string, Shape> shapes =
      loadShapes(handDir, (fs::path(signDir) / "handshapes").string(), model);

  PoseContext ctx{&model, {(fs::path(signDir) / "handshapes").string(), handDir}};
  Signer signer;
  for (const SourceLine& line : readSource(fs::path(signDir) / "signer.txt")) {
    const std::string& key = line.words[0];
    if (key == "place") {
      if (line.words.size() != 4 && line.words.size() != 5)
        fail(line, "expected: place NAME x y [z]");
      signer.places[line.words[1]] = {number(line, 2), number(line, 3)};
      if (line.words.size() == 5) signer.depths[line.words[1]] = number(line, 4);
    } else if (key == "wristlength") {
      signer.wristLength = number(line, 1);
    } else if (key == "handsize") {
      signer.handSize = number(line, 1);
    } else if (key == "camera") {
      signer.yawDeg = number(line, 1);
      signer.pitchDeg = number(line, 2);
    } else if (key == "line") {
      auto l = readLines(line, signer);
      signer.body.insert(signer.body.end(), l.begin(), l.end());
    } else if (key == "handscale") {
      signer.handScale = number(line, 1);
    } else {
      fail(line, "unknown word '" + key + "'");
    }
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(signDir))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "signer.txt")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::vector<Record> records;
  for (const fs::path& file : files) {
    Record* rec = nullptr;
    for (const SourceLine& line : readSource(file)) {
      const std::string& key = line.words[0];
      if (key == "sign") {
        if (line.words.size() != 2) fail(line, "expected: sign GLOSS");
        records.push_back({});
        rec = &records.back();
        rec->gloss = line.words[1];
        rec->where = line.where;
        continue;
      }
      if (!rec) fail(line, "'" + key + "' before the first 'sign'");
      if (key == "words") {
        std::stringstream list(line.rest);
        for (std::string w; std::getline(list, w, ',');) {
          while (!w.empty() && w.front() == ' ') w.erase(w.begin());
          while (!w.empty() && w.back() == ' ') w.pop_back();
          if (!validWord(w)) fail(line, "'" + w + "' is not a word of at most 14 capitals");
          rec->words.push_back(w);
        }
      } else if (key == "says") {
        rec->says = line.rest;
      } else if (key == "hand") {
        rec->hands.push_back(readHand(line, signer, shapes));
        rec->uses.push_back({line.words[2], "", "", line.where});
      } else if (key == "pose" || key == "start") {
        Posed h = readPosed(line, signer, ctx, rec, key == "start");
        rec->posed.push_back(h);
        rec->uses.push_back({line.words[2], line.words[4], line.words[6], line.where});
      } else if (key == "move") {
        readMove(line, signer, rec);
      } else if (key == "line") {
        auto l = readLines(line, signer);
        rec->extra.insert(rec->extra.end(), l.begin(), l.end());
      } else {
        readMark(line, signer, rec);
      }
    }
  }
  if (sheet) records = sheetRecords(records, &signer, ctx);
  if (records.size() > kMaxSigns) throw std::runtime_error("more signs than the dictionary holds");

  Output out;
  std::map<std::string, int> wordSign;
  size_t poolBytes[2] = {0, 0}, definitionBytes = 0;
  for (size_t n = 0; n < records.size(); ++n) {
    const Record& rec = records[n];
    if (rec.words.empty()) throw std::runtime_error(rec.where + ": a sign without words");
    for (const std::string& w : rec.words)
      if (!wordSign.emplace(w, static_cast<int>(n + 1)).second)
        throw std::runtime_error(rec.where + ": the word '" + w +
                                 "' belongs to another sign already");
    out.drawings.push_back(drawRecord(rec, signer, static_cast<int>(n + 1)));
    // The program loads the drawings into two pools; each ends in a NUL.
    size_t& pool = n < static_cast<size_t>(fp::kSignPool1Lines) ? poolBytes[0] : poolBytes[1];
    pool += out.drawings.back().size();
    if (pool + 1 > fp::kSignPoolBytes)
      throw std::runtime_error(rec.where + ": the drawing of " + rec.gloss +
                               " overflows its sign pool (" + std::to_string(pool + 1) + " of " +
                               std::to_string(fp::kSignPoolBytes) + " bytes)");
    out.descriptions.push_back(layOut(rec.says, rec.where) + "\n");
    definitionBytes += out.descriptions.back().size() + 1;  // each kept with a NUL
    if (definitionBytes > fp::kDefinitionPoolBytes)
      throw std::runtime_error(rec.where + ": the description of " + rec.gloss +
                               " overflows the description pool (" +
                               std::to_string(definitionBytes) + " of " +
                               std::to_string(fp::kDefinitionPoolBytes) + " bytes)");
  }
  if (wordSign.size() > kMaxWords) throw std::runtime_error("more words than the word list holds");
  // std::map orders by byte value, as the program's list expects.
  for (const auto& [w, n] : wordSign)
    out.words.push_back("\"" + w + "\"," + std::to_string(n) + "\n");
  return out;
}

}  // namespace

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& l : lines) out << l;
  return static_cast<bool>(out.flush());
}

}  // namespace signgen
