#pragma once
// What the benchmarks and the probe share: a window on the stage, frames painted the way the
// event loop paints them, the daisy game halfway through, the process's memory.

#include "app/app.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "resident.h"
#include "scenes/sign_tables.h"
#include "support/answers.h"
#include "window_size.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGraphicsObject>
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Delivers what the event loop would after a clock step: the scene's changes, then the
// window's repaint of the regions they touched.
inline void deliverFrame() {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

// The daisy game with its first petals plucked, until kDaisyPetalsLeft are left (as many as
// daisy_floor sways), and their flights over: the rest sway. advance moves the app's clock;
// find looks a control of the current screen up by name. Returns the petals left.
inline int playDaisyHalfway(engine::SceneManager& scenes,
                            const std::function<void(double)>& advance,
                            const std::function<QGraphicsObject*(const QString&)>& find,
                            const std::function<void(QPointF)>& tapAt, bool english = false) {
    scenes.go(english ? QStringLiteral("kocha_nie_kocha_wyniki_angielski")
                      : QStringLiteral("kocha_nie_kocha_wyniki"),
              engine::Transition::None, 0);
    advance(1500);
    auto petal = [&find](int i) { return find(QStringLiteral("petal%1").arg(i)); };
    int count = 0;
    while (petal(count + 1)) ++count;
    for (int i = 1; i <= count - kDaisyPetalsLeft; ++i) {
        QGraphicsObject* p = petal(i);
        tapAt(p->mapToScene(QPointF(0, p->boundingRect().top() * 0.95)));
        advance(100);
    }
    advance(1500);
    int left = 0;
    for (int i = 1; i <= count; ++i) left += petal(i) ? 1 : 0;
    return left;
}

using support::answerFor;

// Where the resident memory of this process lies, in KiB, from /proc/self/smaps: shared
// libraries, font files, the program itself, and anonymous memory (the heap: pictures, Qt's
// caches, the app's items).
inline std::vector<std::pair<const char*, long>> residentByKind() {
    long libraries = 0, fonts = 0, program = 0, anonymous = 0, other = 0;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return {};
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    long* kind = &other;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 5 && f[0].contains('-') && !f[0].endsWith(':')) {
            const QByteArray path = f.size() >= 6 ? f[5] : QByteArray();
            if (path.isEmpty() || path.startsWith('['))
                kind = &anonymous;
            else if (path == self)
                kind = &program;
            else if (path.contains(".so"))
                kind = &libraries;
            else if (path.contains("/fonts/"))
                kind = &fonts;
            else
                kind = &other;
        } else if (line.startsWith("Rss:") && f.size() >= 2) {
            *kind += f[1].toLong();
        }
    }
    return {{"rss_libraries_kib", libraries},
            {"rss_fonts_kib", fonts},
            {"rss_program_kib", program},
            {"rss_anonymous_kib", anonymous},
            {"rss_other_kib", other}};
}

// Context switches of all the threads of this process so far, and how many threads there are.
inline std::pair<long, int> contextSwitches() {
    long switches = 0;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
    }
    return {switches, int(tasks.size())};
}

}  // namespace bench
