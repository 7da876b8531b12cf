// startup-bench BARE LESSON: starts the two probes in turns, 21 times each,
// and prints the median time from start to first paint and the resident
// memory of each, then the lesson's against the bare window's, with their
// targets.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double firstPaintMs = -1;
    long rssKiB = -1;
};

Sample measure(const QString &program)
{
    Sample sample;
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    probe.start(program, {});
    while (probe.state() != QProcess::NotRunning || probe.canReadLine()) {
        if (!probe.canReadLine() && !probe.waitForReadyRead(10000))
            break;
        while (probe.canReadLine()) {
            const QByteArray line = probe.readLine().trimmed();
            if (line == "first-paint")
                sample.firstPaintMs = timer.nsecsElapsed() / 1e6;
            else if (line.startsWith("rss-kib "))
                sample.rssKiB = line.mid(8).toLong();
        }
    }
    probe.waitForFinished(10000);
    return sample;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int runs = 21;
    // The lesson's first paint and resident memory may take at most these
    // many times the bare window's.
    constexpr double paintTarget = 1.15;
    constexpr double memoryTarget = 1.1;
    const QStringList programs = app.arguments().mid(1);
    // Taken in turns, so that a change in the machine's load falls on every
    // probe alike.
    std::vector<std::vector<double>> paints(programs.size());
    std::vector<std::vector<long>> rss(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const Sample s = measure(programs[p]);
            paints[p].push_back(s.firstPaintMs);
            rss[p].push_back(s.rssKiB);
        }
    }
    std::vector<double> paintMedians;
    std::vector<double> rssMedians;
    for (qsizetype p = 0; p < programs.size(); ++p) {
        std::sort(paints[p].begin(), paints[p].end());
        std::sort(rss[p].begin(), rss[p].end());
        std::printf("%s: start-up to first paint %.1f ms (median of %d), resident memory %.1f MiB\n",
                    qPrintable(QFileInfo(programs[p]).fileName()), paints[p][runs / 2], runs,
                    rss[p][runs / 2] / 1024.0);
        paintMedians.push_back(paints[p][runs / 2]);
        rssMedians.push_back(double(rss[p][runs / 2]));
    }
    const auto compare = [](const char *what, const std::vector<double> &medians, double target) {
        if (medians.size() != 2 || medians[0] <= 0)
            return;
        const double ratio = medians[1] / medians[0];
        std::printf("%s, lesson / bare: %.2f (target at most %.2f): %s\n", what, ratio, target,
                    ratio <= target ? "met" : "NOT met");
    };
    compare("first paint", paintMedians, paintTarget);
    compare("resident memory", rssMedians, memoryTarget);
    return 0;
}
