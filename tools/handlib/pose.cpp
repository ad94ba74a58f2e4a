/*
 * Turns the text of pose files into changes to a Pose that the caller already holds. The first
 * word of a line picks the fields it writes, and fields no line names keep their values, so later
 * lines override earlier ones, except traces, which add up. A "like" line reads another file into
 * the same Pose at that point. Named curls come from the Model, which therefore has to be read
 * first. orient applies a pose's three angles to single points.
 */
#include "tools/handlib/pose.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include "tools/handlib/model.h"
#include "tools/handlib/source.h"

namespace handlib {

const char* const kFingerNames[kFingers] = {"index", "middle", "ring", "little"};

int fingerIndex(const std::string& name) {
  for (int f = 0; f < kFingers; ++f)
    if (name == kFingerNames[f]) return f;
  return -1;
}

namespace {

// The first of `dirs` that holds name.hand (the first folder when none does,
// so that the message names it).
std::string posePath(const std::vector<std::string>& dirs, const std::string& name) {
  // An earlier folder hides a pose of the same name in a later one; being able to open the file is
  // the test.
  for (const std::string& d : dirs) {
    std::string path = d + "/" + name + ".hand";
    if (std::ifstream(path)) return path;
  }
  return (dirs.empty() ? std::string(".") : dirs.front()) + "/" + name + ".hand";
}

// The pose asked for is at depth 0, so four nested "like" steps are read and a fifth throws,
// whether or not a name has repeated.
constexpr int kLikeDepthMax = 4;

void readPoseFile(const std::vector<std::string>& dirs, const std::string& name, const Model& model,
                  Pose* pose, int depth) {
  if (depth > kLikeDepthMax) throw std::runtime_error(name + ": 'like' goes round in a circle");
  for (const auto& line : readSource(posePath(dirs, name))) {
    const std::string& key = line.words[0];
    int f = fingerIndex(key);
    if (key == "like") {
      if (line.words.size() != 2) fail(line, "expected: like <shape>");
      // Writes over what the lines above have set, so "like" belongs before the lines that are to
      // differ from the shape.
      readPoseFile(dirs, line.words[1], model, pose, depth + 1);
    } else if (f >= 0 || key == "fingers") {
      // <finger> b1 b2 b3 | <finger> <curl>, then "spread s", "lift z"
      size_t i = 1;
      std::array<double, 3> bend{};
      bool bendSet = false;
      auto named = [](const std::string& w) {
        return w == "spread" || w == "lift" || w == "sweep";
      };
      // A curl's name is tried before numbers. For "index 10 20 30 spread 5" i moves from 1 to 4,
      // where the pairs begin; "index spread 5" leaves the bends alone.
      if (i < line.words.size() && model.curls.count(line.words[i])) {
        bend = model.curls.at(line.words[i]);
        bendSet = true;
        ++i;
      } else if (i < line.words.size() && !named(line.words[i])) {
        bend = {number(line, 1), number(line, 2), number(line, 3)};
        bendSet = true;
        i += 3;
      }
      int first = f >= 0 ? f : 0, last = f >= 0 ? f : kFingers - 1;
      for (int g = first; g <= last; ++g)
        if (bendSet)
          for (int k = 0; k < 3; ++k) pose->finger[g].bend[k] = bend[k];
      for (; i < line.words.size(); i += 2) {
        double v = number(line, i + 1);
        for (int g = first; g <= last; ++g) {
          if (line.words[i] == "spread")
            pose->finger[g].spread = v;
          else if (line.words[i] == "lift")
            pose->finger[g].lift = v;
          else if (line.words[i] == "sweep")
            pose->finger[g].sweep = v;
          else
            fail(line, "unknown word '" + line.words[i] + "'");
        }
      }
    } else if (key == "thumb") {
      // thumb d1 d2 d3 (three directions) | thumb d1 reach <finger> [dx dy dz]
      pose->thumbDir[0] = vector3(line, 1);
      if (line.words.size() >= 6 && line.words[4] == "reach") {
        // "middle" is the tip of the middle finger, "middle1" the joint at the
        // end of its first segment.
        std::string name = line.words[5];
        pose->reachJoint = 3;
        // buildHand numbers the base 0 and the ends of the segments 1 to 3: "middle1" gives joint
        // 1, a bare "middle" the tip, 3.
        if (!name.empty() && name.back() >= '1' && name.back() <= '3') {
          pose->reachJoint = name.back() - '0';
          name.pop_back();
        }
        pose->reachFinger = fingerIndex(name);
        if (pose->reachFinger < 0) fail(line, "'" + line.words[5] + "' is not a finger");
        // Without an offset the field is zeroed, so that none carries over from a "like" shape.
        pose->reachOffset = line.words.size() >= 9 ? vector3(line, 6) : V3{};
      } else {
        if (line.words.size() != 10) fail(line, "expected: thumb x y z x y z x y z");
        // Drops a reach set by an earlier line; buildHand would otherwise follow it and ignore
        // these two directions.
        pose->reachFinger = -1;
        pose->thumbDir[1] = vector3(line, 4);
        pose->thumbDir[2] = vector3(line, 7);
      }
    } else if (key == "bulge") {
      pose->reachBulge = vector3(line, 1);
    } else if (key == "thumbreach") {
      pose->thumbReach = number(line, 1);
    } else if (key == "thumbtip") {
      pose->thumbTip = number(line, 1);
    } else if (key == "thumbnail") {
      pose->thumbNail = line.words.size() < 2 || line.words[1] != "off";
    } else if (key == "turn") {
      pose->turn = number(line, 1);
    } else if (key == "tilt") {
      pose->tilt = number(line, 1);
    } else if (key == "roll") {
      pose->roll = number(line, 1);
    } else if (key == "scale") {
      pose->scale = number(line, 1);
    } else if (key == "shift") {
      pose->shiftX = number(line, 1);
      pose->shiftY = number(line, 2);
    } else if (key == "front") {
      pose->front[line.words.size() > 1 ? line.words[1] : ""] = number(line, 2);
    } else if (key == "trace") {
      // The keyword and whole pairs make an odd count; two points, the least allowed, make 5
      // words.
      if (line.words.size() < 5 || line.words.size() % 2 == 0)
        fail(line, "expected: trace x1 y1 x2 y2 ...");
      std::vector<V2> points;
      for (size_t i = 1; i + 1 < line.words.size(); i += 2)
        points.push_back({number(line, i), number(line, i + 1)});
      // The arrowhead points along the last step, which must have a length.
      const V2 end = points.back(), before = points[points.size() - 2];
      if (end.x == before.x && end.y == before.y)
        fail(line, "the trace ends in a zero-length step");
      pose->traces.push_back(points);
    } else {
      fail(line, "unknown word '" + key + "'");
    }
  }
}

}  // namespace

void readPose(const std::vector<std::string>& dirs, const std::string& name, const Model& model,
              Pose* pose) {
  readPoseFile(dirs, name, model, pose, 0);
}

V3 orient(const Pose& pose, V3 p) {
  // Moving the pivot to the origin and back keeps (0, 12, 0) fixed at all angles. The order of the
  // rotations matters: the turn has to stay innermost.
  V3 pivot{0, 12, 0};
  return rotZ(rotX(rotY(p - pivot, pose.turn), pose.tilt), pose.roll) + pivot;
}

}  // namespace handlib
