#pragma once
// Comparing where two node trees lie in the window, node by node.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "engine/scene/Node.h"

namespace tin {
namespace test {

// The window rectangle a node's content covers (its corners' bounds).
inline tin::Rect worldRect(const tin::Node* node) {
    const tin::Size s = node->getContentSize();
    const tin::Vec2 corners[] = {node->convertToWorldSpace(tin::Vec2(0, 0)),
                                 node->convertToWorldSpace(tin::Vec2(s.width, 0)),
                                 node->convertToWorldSpace(tin::Vec2(0, s.height)),
                                 node->convertToWorldSpace(tin::Vec2(s.width, s.height))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const tin::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return tin::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Empty when the rectangles agree within a unit, else both.
inline std::string rectDifference(const tin::Rect& a, const tin::Rect& b) {
    const float gap = std::max({std::fabs(a.getMinX() - b.getMinX()), std::fabs(a.getMinY() - b.getMinY()),
                                std::fabs(a.getMaxX() - b.getMaxX()), std::fabs(a.getMaxY() - b.getMaxY())});
    if (gap <= 1.0f) return "";
    std::ostringstream out;
    out << "refitted at (" << a.getMinX() << ", " << a.getMinY() << ") " << a.size.width << "x"
        << a.size.height << ", built at (" << b.getMinX() << ", " << b.getMinY() << ") " << b.size.width
        << "x" << b.size.height;
    return out.str();
}

// Walks both trees side by side: the first node whose rectangle differs by
// more than a unit (or whose children differ in number), empty when none.
inline std::string firstDifference(const tin::Node* refitted, const tin::Node* fresh,
                                   const std::string& path) {
    const std::string here = path + "/" + (fresh->getName().empty() ? "?" : fresh->getName());
    const std::string d = rectDifference(worldRect(refitted), worldRect(fresh));
    if (!d.empty()) return here + ": " + d;
    if (refitted->getChildrenCount() != fresh->getChildrenCount()) return here + ": not the same children";
    for (size_t i = 0; i < fresh->getChildrenCount(); ++i) {
        std::string d = firstDifference(refitted->getChildren()[i], fresh->getChildren()[i], here);
        if (!d.empty()) return d;
    }
    return "";
}

// Nodes that an action is moving (a flying bird, a pulsing prompt), and
// what lies below them, are left out when `skipMoving`.
inline void collectNamed(const tin::Node* node, std::map<std::string, tin::Rect>* out, bool skipMoving,
                         std::map<std::string, int>* seen) {
    const bool moving = skipMoving && node->getNumberOfRunningActions() > 0;
    if (!node->getName().empty()) {
        ++(*seen)[node->getName()];
        if (!moving) (*out)[node->getName()] = worldRect(node);
    }
    if (moving) return;
    for (const tin::Node* child : node->getChildren()) collectNamed(child, out, skipMoving, seen);
}

// For a tree that has grown and moved parts since it was built: where each
// named node of `fresh` (a tree built now) lies in `grown` relative to where
// it lies in `fresh` (names found once in each tree; missing, repeated and
// moving ones are left out).
// Two such maps taken on two windows agree when the grown tree was refitted
// as the windows' fresh trees are laid out.
inline std::map<std::string, tin::Rect> namedOffsets(const tin::Node* grown, const tin::Node* fresh) {
    std::map<std::string, tin::Rect> had, built, out;
    std::map<std::string, int> seen;
    collectNamed(grown, &had, true, &seen);
    collectNamed(fresh, &built, false, &seen);
    for (const auto& entry : built) {
        auto it = had.find(entry.first);
        if (it == had.end() || seen[entry.first] != 2) continue;
        const tin::Rect& a = it->second;
        const tin::Rect& b = entry.second;
        out[entry.first] = tin::Rect(a.getMinX() - b.getMinX(), a.getMinY() - b.getMinY(),
                                     a.size.width - b.size.width, a.size.height - b.size.height);
    }
    return out;
}

// Empty when both maps name the same nodes with offsets within a unit.
inline std::string offsetsDifference(const std::map<std::string, tin::Rect>& now,
                                     const std::map<std::string, tin::Rect>& then) {
    for (const auto& entry : then) {
        auto it = now.find(entry.first);
        if (it == now.end()) return entry.first + ": missing";
        const tin::Rect& a = it->second;
        const tin::Rect& b = entry.second;
        if (std::fabs(a.getMinX() - b.getMinX()) > 1 || std::fabs(a.getMinY() - b.getMinY()) > 1 ||
            std::fabs(a.size.width - b.size.width) > 1 || std::fabs(a.size.height - b.size.height) > 1) {
            std::ostringstream out;
            out << entry.first << ": off by (" << a.getMinX() << ", " << a.getMinY() << ") +" << a.size.width
                << "x" << a.size.height << " where it was (" << b.getMinX() << ", " << b.getMinY() << ") +"
                << b.size.width << "x" << b.size.height;
            return out.str();
        }
    }
    return "";
}

}  // namespace test
}  // namespace tin
