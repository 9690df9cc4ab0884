/*
 * Draws a scene as an SVG sketch and saves it. shotSvg walks the nodes in drawing order and writes
 * a translucent box and a label for each one that has a picture and is shown, so later boxes lie
 * over earlier ones as in the scene. writeShot puts that text into a temporary file beside the
 * target and renames it only once it is fully written, so a failed write leaves an earlier picture
 * in place.
 */
#include "sim/shot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/sight.h"

namespace sim {

using namespace eng;

namespace {

// Picture names end up inside XML text. The cast to unsigned keeps bytes of 0x80 and above, as in
// UTF-8 names, from counting as control bytes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control bytes are not allowed in XML text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += ' ';
                else out += c;
        }
    }
    return out;
}

}  // namespace

std::string shotSvg(Node* root, Size window) {
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(2);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << window.width << "\" height=\"" << window.height
        << "\" viewBox=\"0 0 " << window.width << " " << window.height << "\" font-family=\"sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#f4f4f4\"/>\n";
    // Labels of boxes that share a top-left corner are stacked, not drawn over each other.
    std::map<std::pair<long, long>, int> labelsAt;
    // Without a root the result is still a valid picture, showing just the background.
    if (root) {
        Node::visitInDrawOrder(root, [&](Node* n) {
            const std::string picture = n->pictureName();
            if (n == root || picture.empty() || !visibleUpTheChain(n)) return;
            const Size cs = n->getContentSize();
            const Rect box = n->nodeToWorldTransform().applyToRect(Rect(0, 0, cs.width, cs.height));
            // A picture scaled to nothing (a closed popup) is not on screen; zero-size kinds such as
            // particle systems still show where they are.
            const bool hasPicture = cs.width > 0 && cs.height > 0;
            if (hasPicture && (box.size.width <= 0 || box.size.height <= 0)) return;
            // World y grows upward and SVG y downward, so the box's top edge becomes its y: in a
            // window 768 high, a box reaching up to 180 starts at 588.
            const float x = box.minX(), y = window.height - box.maxY();
            const int op = n->getOpacity();
            // The count for a corner starts at 0 and grows with each label, so labels there sit
            // 11, 22 and 33 below the top edge. Corners are rounded to whole units to share a
            // count.
            const float labelY = y + 11 + 11 * float(labelsAt[{std::lround(x), std::lround(y)}]++);
            // The outline never fades below 0.3, so a node with opacity 0 can still be found in
            // the picture.
            svg << "<g><rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << box.size.width << "\" height=\""
                << box.size.height << "\" fill=\"#3070c0\" fill-opacity=\"" << (0.15 * op / 255) << "\" stroke=\"#204080\""
                << " stroke-opacity=\"" << (0.3 + 0.7 * op / 255) << "\"/>"
                << "<text x=\"" << x + 2 << "\" y=\"" << labelY << "\" font-size=\"10\">" << xmlEscape(picture)
                << " (" << op << ")</text></g>\n";
        });
    }
    svg << "</svg>\n";
    return svg.str();
}

bool writeShot(Node* root, Size window, const std::string& path, std::string& error) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        // The inner block ends before the rename, so the stream is closed by the time the file
        // moves.
        out << shotSvg(root, window);
        if (!out.flush()) {
            error = "cannot write " + path;
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace sim
