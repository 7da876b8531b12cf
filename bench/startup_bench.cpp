// startup-bench BARE LESSON: starts the two probes in turns, 31 times each,
// and prints the median time from start to first paint and the resident
// memory of each, then the lesson's against the bare window's, with their
// targets: the median of the 31 pairs' ratios, each pair started one after
// the other, so that a change in the machine's load falls on both of a pair.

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
    constexpr int runs = 31;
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
    const auto median = [](auto values) {
        std::sort(values.begin(), values.end());
        return double(values[values.size() / 2]);
    };
    for (qsizetype p = 0; p < programs.size(); ++p) {
        std::printf("%s: start-up to first paint %.1f ms (median of %d), resident memory %.1f MiB\n",
                    qPrintable(QFileInfo(programs[p]).fileName()), median(paints[p]), runs,
                    median(rss[p]) / 1024.0);
    }
    const auto compare = [&](const char *what, const auto &samples, double target) {
        if (samples.size() != 2)
            return;
        std::vector<double> ratios;
        for (int i = 0; i < runs; ++i) {
            if (samples[0][i] > 0 && samples[1][i] > 0)
                ratios.push_back(double(samples[1][i]) / double(samples[0][i]));
        }
        if (ratios.empty())
            return;
        const double ratio = median(ratios);
        std::printf("%s, lesson / bare: %.2f, median of %zu pairs (target at most %.2f): %s\n", what, ratio,
                    ratios.size(), target, ratio <= target ? "met" : "NOT met");
    };
    compare("first paint", paints, paintTarget);
    compare("resident memory", rss, memoryTarget);
    return 0;
}
