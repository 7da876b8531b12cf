// A long lesson of seeded random actions on the real window: every button,
// scenario clicks inside running waits, 「次」 by click and by presenter key,
// the check boxes, speeds of every kind typed into the speed box, the memo
// pen and strokes. After every action the scene must still make sense; at the
// end 「終了」 unwinds every run and quits cleanly.
//
// The actions are driven from the waits themselves: the lesson waits through
// a pump whose every pass dispatches the pending events and then performs the
// next action, inside whatever wait is pumping. Its clock advances one
// millisecond per pass, so what happens depends on the seed alone and a
// failure replays exactly.

#include "lesson/scenario/scenario_runs.h"
#include "shell_fixture.h"
#include "desktop/qt_lesson_view.h"
#include "desktop/shell_setup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <array>
#include <functional>
#include <random>
#include <set>

using namespace lesson;
using namespace lesson::test;

namespace {

// Waits in whole passes: each dispatches the pending events, then hands over
// to the session for one action.
class SessionPump : public EventPump {
public:
    std::function<void()> onPass;

    std::uint32_t tickCount() override { return tick_; }

    void pumpEvents(int) override
    {
        QCoreApplication::processEvents();
        ++tick_;
        if (onPass)
            onPass();
    }

private:
    // Starts just short of the wrap, so waits also span it.
    std::uint32_t tick_ = 0xFFFFFFFFu - 2000u;
};

constexpr std::array<const char *, kScenarioCount> kScenarios = {
    "a1", "a2", "b1", "b2", "ab1", "ab2", "bus1", "bus2", "abus1", "abus2"};
constexpr std::array<const char *, 5> kOverlayBoxes = {"sen", "iti", "jikan", "atai", "atai2"};
constexpr std::array<const char *, 5> kFocusTargets = {"gamen", "Text1", "Combo1", "a1", "sen"};

// Speed texts: mostly 0 and 1, so that runs end within a few hundred
// passes, and now and then one of each other kind.
const std::array<QString, 12> kOddSpeeds = {
    QString(),                   // empty
    QStringLiteral("-50"),       // negative
    QStringLiteral("99999999999"), // huge: that wait lasts until the quit
    QStringLiteral("abc"),       // not a number
    QStringLiteral("１"),        // full-width digit
    QStringLiteral("２ms"),      // full-width, trailing text
    QStringLiteral("3ms"),       // trailing text
    QStringLiteral(" 2 "),
    QStringLiteral("1.5"),
    QStringLiteral("2e0"),
    QStringLiteral("0.4"),
    QStringLiteral("-0"),
};

// Points on the grid lines, panel pixels, every 10 pixels along each line
// where nothing but a guide can lie in front of it (the value boxes stay
// left of the distance axis and below the time axis). A line 2 pixels wide
// covers its place and the pixel before; 3 wide, one more after.
std::vector<QPoint> gridProbes()
{
    std::vector<QPoint> probes;
    for (int y = 40; y <= 440; y += 100)
        for (int x = 75; x <= 645; x += 10)
            probes.push_back({x, y});
    for (int x = 70; x <= 630; x += 70)
        for (int y = 15; y <= 435; y += 10)
            probes.push_back({x, y});
    return probes;
}

// What may show on a grid line's pixel: the grid itself, or a guide in front
// of it. A trace, a label, the eraser or the panel's yellow may not.
bool mayCoverGrid(QRgb pixel)
{
    switch (pixel & 0xFFFFFF) {
    case 0x008000: // the grid
    case 0x808000: // B-san's guide
    case 0x0000FF: // A-san's guide
    case 0xFF0000: // the bus's guide
    case 0x00C000: // the time guide
        return true;
    default:
        return false;
    }
}

class Session {
public:
    Session(unsigned seed, int actions) : seed_(seed), planned_(actions), random_(seed)
    {
        pump_.onPass = [this] { act(); };
    }

    // Acts until the quit has unwound everything.
    void run()
    {
        while (!ended_)
            act();
    }

    const QString &failure() const { return failure_; }
    const Lesson &lesson() const { return lesson_; }
    const LessonWindow &window() const { return window_; }
    QString shownMinute() const { return find<QLineEdit>("Text1")->text(); }
    QString shownBeforeQuit() const { return shownBeforeQuit_; }

    // What the session got to do, to check that the seed covered the ground.
    std::set<QString> scenariosInsideWaits;
    int releasesByClick = 0;
    int releasesByKey = 0;
    int penMoves = 0; // moves with the pen down
    int deepest = 0;

    QString report() const
    {
        QString text = QStringLiteral("seed %1, %2 actions (runs in progress:action; mouse at window pixels):")
                           .arg(seed_)
                           .arg(log_.size());
        for (qsizetype i = 0; i < log_.size(); ++i)
            text += (i % 12 == 0 ? QStringLiteral("\n  ") : QStringLiteral(" ")) + log_[i];
        return text;
    }

private:
    template <class W = QWidget>
    W *find(const char *name) const
    {
        return shell_.find<W>(name);
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    void act()
    {
        if (ended_ || quitPressed_)
            return;
        if (!failure_.isEmpty() || done_ >= planned_) {
            quit();
            return;
        }
        ++done_;
        const int depth = lesson_.runDepth();
        deepest = std::max(deepest, depth);
        // Logged in the order the actions begin: a click's nested actions
        // come after it.
        const qsizetype entry = log_.size();
        log_.push_back(QString());
        const QString name = perform(depth);
        log_[entry] = QStringLiteral("%1:%2").arg(depth).arg(name);
        if (failure_.isEmpty() && !lesson_.quitting())
            checkScene(name);
    }

    void quit()
    {
        quitPressed_ = true;
        shownBeforeQuit_ = shownMinute();
        log_.push_back(QStringLiteral("%1:end").arg(lesson_.runDepth()));
        click("end");
        ended_ = true;
    }

    void fail(const QString &what)
    {
        if (failure_.isEmpty())
            failure_ = what;
    }

    void click(const char *name) { shell_.click(name); }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        shell_.pressKey(key, modifiers, text);
    }

    QString perform(int depth)
    {
        const int roll = pick(100);
        if (roll < 12) {
            const char *scenario = kScenarios[std::size_t(pick(kScenarioCount))];
            if (depth > 0)
                scenariosInsideWaits.insert(QString::fromUtf8(scenario));
            click(scenario);
            return QString::fromUtf8(scenario);
        }
        if (roll < 26)
            return pressNext("次", [this] { click("tugihe"); }, releasesByClick);
        if (roll < 32)
            return pressNext("PgDn", [this] { pressKey(Qt::Key_PageDown); }, releasesByKey);
        if (roll < 36)
            return rightArrow();
        if (roll < 39) {
            click("syoki");
            return QStringLiteral("初期画面");
        }
        if (roll < 42) {
            click("sim");
            return QStringLiteral("sim");
        }
        if (roll < 52) {
            const char *box = kOverlayBoxes[std::size_t(pick(int(kOverlayBoxes.size())))];
            click(box);
            return QString::fromUtf8(box);
        }
        if (roll < 56) {
            click("Command5");
            return QStringLiteral("メモ");
        }
        if (roll < 62) {
            const QByteArray pen = QStringLiteral("Option1(%1)").arg(pick(8)).toUtf8();
            click(pen.constData());
            return QString::fromUtf8(pen);
        }
        if (roll < 78)
            return penAction();
        if (roll < 89)
            return typeSpeed();
        if (roll < 93) {
            const char *target = kFocusTargets[std::size_t(pick(int(kFocusTargets.size())))];
            find(target)->setFocus(Qt::OtherFocusReason);
            return QStringLiteral("focus %1").arg(QString::fromUtf8(target));
        }
        if (roll < 94)
            return copyPicture();
        // The rest: 「次」 once more, the commonest press in a lesson.
        return pressNext("次", [this] { click("tugihe"); }, releasesByClick);
    }

    // 「次」 by any means releases a wait exactly when the button is enabled,
    // and never changes the speed.
    QString pressNext(const char *name, const std::function<void()> &press, int &releases)
    {
        auto *next = find<QPushButton>("tugihe");
        const bool enabled = next->isEnabled();
        const int flagBefore = lesson_.clockState().stepReleased;
        const QString speedBefore = find<QComboBox>("Combo1")->currentText();
        press();
        const int flagAfter = lesson_.clockState().stepReleased;
        if (enabled) {
            ++releases;
            if (flagAfter != 1 || next->isEnabled())
                fail(QStringLiteral("%1 did not release the wait").arg(QString::fromUtf8(name)));
        } else if (flagAfter != flagBefore) {
            fail(QStringLiteral("%1 changed the step flag while 「次」 was disabled").arg(QString::fromUtf8(name)));
        }
        if (find<QComboBox>("Combo1")->currentText() != speedBefore)
            fail(QStringLiteral("%1 changed the speed").arg(QString::fromUtf8(name)));
        return QString::fromUtf8(name);
    }

    // In a box typed in the right arrow moves the cursor; elsewhere, a value
    // box too, it is 「次」.
    QString rightArrow()
    {
        QWidget *focus = window_.focusWidget();
        QLineEdit *box = qobject_cast<QLineEdit *>(focus);
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            box = combo->lineEdit();
        if (!box || box->isReadOnly())
            return pressNext("→", [this] { pressKey(Qt::Key_Right); }, releasesByKey);
        box->setCursorPosition(0);
        const int flagBefore = lesson_.clockState().stepReleased;
        pressKey(Qt::Key_Right);
        if (!box->text().isEmpty() && box->cursorPosition() != 1)
            fail(QStringLiteral("the right arrow did not move the cursor in %1").arg(focus->objectName()));
        if (lesson_.clockState().stepReleased != flagBefore)
            fail(QStringLiteral("the right arrow in %1 pressed 「次」").arg(focus->objectName()));
        return QStringLiteral("→ in %1").arg(focus->objectName());
    }

    // Presses, moves and releases on the panel, through the window as the
    // mouse would come, so a value box in the way takes the press. A press
    // with memo mode off switches it on first, as a teacher would.
    QString penAction()
    {
        QWindow *handle = window_.windowHandle();
        const QPoint at = kPanelOrigin + QPoint(pick(677), pick(501));
        const int kind = pick(20);
        if (kind < 5) {
            static constexpr std::array<Qt::MouseButton, 3> buttons = {Qt::LeftButton, Qt::RightButton,
                                                                       Qt::MiddleButton};
            QString name;
            if (!lesson_.penState().memoMode) {
                click("Command5");
                name = QStringLiteral("メモ,");
            }
            if (held_ != Qt::NoButton)
                QTest::mouseRelease(handle, held_, {}, at);
            held_ = buttons[std::size_t(pick(3))];
            QTest::mousePress(handle, held_, {}, at);
            return name + QStringLiteral("press(%1,%2)").arg(at.x()).arg(at.y());
        }
        if (kind < 9 && held_ != Qt::NoButton) {
            QTest::mouseRelease(handle, held_, {}, at);
            held_ = Qt::NoButton;
            return QStringLiteral("release(%1,%2)").arg(at.x()).arg(at.y());
        }
        if (lesson_.penState().penDown != 0)
            ++penMoves;
        QTest::mouseMove(handle, at);
        return QStringLiteral("move(%1,%2)").arg(at.x()).arg(at.y());
    }

    QString typeSpeed()
    {
        auto *combo = find<QComboBox>("Combo1");
        const QString text = pick(10) < 8 ? QString::number(pick(2))
                                          : kOddSpeeds[std::size_t(pick(int(kOddSpeeds.size())))];
        combo->setFocus(Qt::OtherFocusReason);
        QLineEdit *edit = combo->lineEdit();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text) {
            // Printable ASCII keys have their capital's code; the rest,
            // full-width digits included, come as text alone.
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
        }
        if (combo->currentText() != text)
            fail(QStringLiteral("typed speed \"%1\" shows as \"%2\"").arg(text, combo->currentText()));
        return QStringLiteral("speed \"%1\"").arg(text);
    }

    QString copyPicture()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        pressKey(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        const QImage copied = clipboard->image();
        const QLineEdit *box = qobject_cast<QLineEdit *>(window_.focusWidget());
        if (auto *combo = qobject_cast<QComboBox *>(window_.focusWidget()))
            box = combo->lineEdit();
        const bool textSelected = box && box->hasSelectedText();
        if (!textSelected && copied.size() != QSize(1018, 662))
            fail(QStringLiteral("Ctrl+C copied no picture of the window"));
        return QStringLiteral("Ctrl+C");
    }

    // What must hold after every action, whatever the runs in progress.
    void checkScene(const QString &action)
    {
        for (int i = 0; i < kFigureCount; ++i) {
            const QString figure = QStringLiteral("Shape1(%1)").arg(i);
            const qreal top = window_.itemRect(figure).top();
            if (top < 104 || top > 504)
                fail(QStringLiteral("after %1: %2's top is %3, off the road").arg(action, figure).arg(top));
        }

        static const QRegularExpression numberText(QStringLiteral("^ (\\d+)$"));
        const QString minute = shownMinute();
        const auto match = numberText.match(minute);
        if (minute != QLatin1String("0") && (!match.hasMatch() || match.captured(1).toInt() > 80))
            fail(QStringLiteral("after %1: Text1 shows \"%2\"").arg(action, minute));

        if (find("tugihe")->isEnabled() && lesson_.runDepth() == 0)
            fail(QStringLiteral("after %1: 「次」 is enabled with no run waiting").arg(action));
        if (lesson_.runDepth() > ScenarioRuns::kMaxDepth)
            fail(QStringLiteral("after %1: %2 runs nested").arg(action).arg(lesson_.runDepth()));

        // The grid stays whole in front of whatever was drawn.
        const QImage panel = window_.surface()->grab().toImage();
        static const std::vector<QPoint> probes = gridProbes();
        for (const QPoint &probe : probes) {
            const bool vertical = probe.y() % 100 != 40;
            const QPoint before = probe - (vertical ? QPoint(1, 0) : QPoint(0, 1));
            for (const QPoint p : {probe, before}) {
                if (!mayCoverGrid(panel.pixel(p))) {
                    fail(QStringLiteral("after %1: the grid is broken at panel (%2, %3): %4")
                             .arg(action).arg(p.x()).arg(p.y()).arg(hex(panel.pixel(p))));
                    return;
                }
            }
        }
    }

    SessionPump pump_;
    Shell shell_{&pump_};
    LessonWindow &window_ = shell_.window;
    Lesson &lesson_ = shell_.lesson;
    const unsigned seed_;
    const int planned_;
    std::mt19937 random_;
    int done_ = 0;
    bool quitPressed_ = false;
    bool ended_ = false;
    Qt::MouseButton held_ = Qt::NoButton;
    QStringList log_;
    QString failure_;
    QString shownBeforeQuit_;
};

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ShellSetup::afterApplication(); }

    void session_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("actions");
        for (unsigned seed : {1u, 2u, 3u})
            QTest::addRow("seed %u", seed) << seed << 1500;
    }

    void session()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, actions);
        Session session(seed, actions);
        session.run();

        QVERIFY2(session.failure().isEmpty(),
                 qPrintable(session.failure() + QLatin1Char('\n') + session.report()));
        // 終了 ended the program at once, from whatever depth it was pressed.
        QVERIFY2(session.lesson().quitting(), qPrintable(session.report()));
        QCOMPARE(session.lesson().runDepth(), 0);
        QVERIFY(!session.window().isVisible());
        QCOMPARE(session.shownMinute(), session.shownBeforeQuit()); // no step after the quit

        // The seed covered the ground.
        QCOMPARE(session.scenariosInsideWaits.size(), std::size_t(kScenarioCount));
        QVERIFY(session.releasesByClick > 0);
        QVERIFY(session.releasesByKey > 0);
        QVERIFY(session.penMoves > 0);
        qInfo("seed %u: deepest nesting %d, %d releases by click, %d by key, %d stroke moves",
              seed, session.deepest, session.releasesByClick, session.releasesByKey,
              session.penMoves);
    }
};

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
