/*
 * Finds a window on a screenshot by its pixels and measures the ink in its title bar.
 * DrawnTitleBar locates the window's own content and cuts out the strip above it; InkPerColumn
 * reduces a strip to one count per column. MiddleRunOfInk takes the caption out of such counts,
 * and DrawnWholeWithin looks for it in those of another bar.
 */
#include "DrawnBar.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QImage Screenshot()
{
    // A fresh folder, so the PNG found in it is this shot. It is deleted on return, which is why
    // the image is loaded before that.
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        return {};
    }
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// Whether `content` is on `screen` at `at`, judged on every third pixel.
bool ShownAt(const QImage &screen, const QImage &content, const QPoint &at)
{
    // Does no bounds check: the content must fit on the screen at this place, as the loops in Find
    // ensure.
    for (int y = 0; y < content.height(); y += 3) {
        for (int x = 0; x < content.width(); x += 3) {
            if (screen.pixel(at.x() + x, at.y() + y) != content.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Where `content` is on `screen`, or nowhere.
std::optional<QPoint> Find(const QImage &screen, const QImage &content)
{
    const int row = content.height() / 2;
    for (int y = 0; y + content.height() <= screen.height(); ++y) {
        for (int x = 0; x + content.width() <= screen.width(); ++x) {
            // One pixel is compared first, so that the costlier ShownAt runs only where that one
            // matches. Colours must be equal exactly, so a window still fading or scaled is not
            // found.
            if (screen.pixel(x, y + row) == content.pixel(0, row) && ShownAt(screen, content, {x, y})) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

} // namespace

QImage DrawnTitleBar(QWidget &window)
{
    const QImage content = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = Screenshot();
    const QMargins frame = window.windowHandle()->frameMargins();
    const std::optional<QPoint> at = screen.isNull() ? std::nullopt : Find(screen, content);
    // A frame that would begin above or left of the screenshot cannot be cut out whole, so it
    // counts as not found.
    if (!at.has_value() || at->y() < frame.top() || at->x() < frame.left()) {
        return {};
    }
    return screen.copy(at->x() - frame.left(), at->y() - frame.top(), content.width() + frame.left() + frame.right(),
                       frame.top());
}

QList<int> InkPerColumn(const QImage &bar)
{
    QList<int> ink(bar.width(), 0);
    // The bar's ground, in each of its middle rows, is what most of the row is.
    for (int y = bar.height() / 4; y < bar.height() * 3 / 4; ++y) {
        QList<int> greys;
        for (int x = 0; x < bar.width(); ++x) {
            greys << qGray(bar.pixel(x, y));
        }
        // A copy, because nth_element reorders its list and the greys are needed in column order
        // below.
        QList<int> sorted = greys;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        // The median is the ground's grey as long as ink covers less than half of the row.
        const int ground = sorted[sorted.size() / 2];
        for (int x = 0; x < bar.width(); ++x) {
            ink[x] += std::abs(greys[x] - ground) > 40 ? 1 : 0;
        }
    }
    return ink;
}

QList<int> MiddleRunOfInk(const QList<int> &ink)
{
    // Letters of one caption stand closer than this; the caption stands
    // farther from the buttons in a bar wide enough for it.
    constexpr int kGap = 12;
    qsizetype start = ink.size() / 2;
    qsizetype end = start;
    // Walks left until kGap blank columns lie in a row; a column with ink starts the count again.
    // With the leftmost ink at column 40, it stops at 28.
    for (int blank = 0; start > 0 && blank < kGap; --start) {
        blank = ink[start - 1] == 0 ? blank + 1 : 0;
    }
    for (int blank = 0; end + 1 < ink.size() && blank < kGap; ++end) {
        blank = ink[end + 1] == 0 ? blank + 1 : 0;
    }
    QList<int> run = ink.mid(start, end - start + 1);
    // The walks end on blank columns, which are trimmed here; a run without ink ends up empty.
    while (!run.isEmpty() && run.front() == 0) {
        run.removeFirst();
    }
    while (!run.isEmpty() && run.back() == 0) {
        run.removeLast();
    }
    return run;
}

bool DrawnWholeWithin(const QList<int> &part, const QList<int> &whole)
{
    int total = 0;
    for (const int n : part) {
        total += n;
    }
    // Tries the part at each offset; a part longer than the whole fits at none and gives false.
    for (qsizetype at = 0; at + part.size() <= whole.size(); ++at) {
        int differs = 0;
        for (qsizetype i = 0; i < part.size(); ++i) {
            differs += std::abs(part[i] - whole[at + i]);
        }
        // The differences may come to a tenth of the part's ink: 20 pixels for a total of 200. A
        // part without ink never matches.
        if (total > 0 && differs * 10 <= total) {
            return true;
        }
    }
    return false;
}
