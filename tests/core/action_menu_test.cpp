// The action menu: its entries are the key sheet's key lines, each doing
// what its key does; how it lies on the window and what a press hits; and
// the long press on the title that opens it.

#include "lesson/window/action_menu.h"
#include "lesson/window/layout.h"

#include <QTest>

#include <set>
#include <string>

using namespace lesson;

namespace {

bool contains(const RectF &outer, const RectF &inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool overlap(const RectF &a, const RectF &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PointF middle(const RectF &r) { return {float(r.x + r.w / 2), float(r.y + r.h / 2)}; }

const ActionMenuEntry *entryFor(const std::vector<ActionMenuEntry> &entries, TeacherKey key)
{
    for (const ActionMenuEntry &entry : entries)
        if (entry.line->key == key)
            return &entry;
    return nullptr;
}

} // namespace

class ActionMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Every line of the key sheet that is a key's, once, in the sheet's
    // order, with what that key does; a gesture's line is no entry.
    void entriesAreTheKeySheetsKeys()
    {
        const auto entries = ActionMenu::entries(LessonLayout::laidOutScene(), {});
        std::vector<const KeySheetLine *> keyLines;
        for (const KeySheetLine &line : keySheet())
            if (line.key != TeacherKey::other)
                keyLines.push_back(&line);
        QCOMPARE(entries.size(), keyLines.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].line, keyLines[i]);
            KeyPress press;
            press.key = entries[i].line->key;
            QVERIFY2(entries[i].action == keyAction(press), entries[i].line->keys);
        }
    }

    // What the teacher must reach without a keyboard is all there.
    void everyActionOfTheKeysIsReached()
    {
        using A = KeyAction;
        using P = PresenterAction;
        const std::vector<A> wanted = {
            A::send(CommandKind::togglePause), A::send(CommandKind::next),     A::send(CommandKind::stepBack),
            A::send(CommandKind::toggleTrace), A::send(CommandKind::toggleLineNames),
            A::send(CommandKind::undoInk),     A::send(CommandKind::redoInk),  A::send(CommandKind::clearInk),
            A::show(P::keySheet),              A::show(P::blank),              A::show(P::toggleFullScreen),
            A::show(P::enterFullScreen),       A::show(P::copyPicture),
        };
        const auto windowed = ActionMenu::entries(LessonLayout::laidOutScene(), {});
        const auto fullScreen = ActionMenu::entries(LessonLayout::laidOutScene(), {true});
        for (const A &action : wanted) {
            bool found = false;
            for (const ActionMenuEntry &entry : windowed)
                found = found || (entry.action == action && entry.enabled);
            QVERIFY2(found, std::to_string(int(action.command.kind)).c_str());
        }
        const ActionMenuEntry *leave = entryFor(fullScreen, TeacherKey::escape);
        QVERIFY(leave && leave->enabled && leave->action == A::show(P::leaveFullScreen));
    }

    // Greyed as the key would do nothing: Esc in the window, 次 while its
    // button is disabled.
    void entriesGreyedAsTheirKeysDoNothing()
    {
        Scene scene = LessonLayout::laidOutScene();
        scene[Control::next].enabled = false;
        auto entries = ActionMenu::entries(scene, {});
        QVERIFY(!entryFor(entries, TeacherKey::escape)->enabled);
        QVERIFY(!entryFor(entries, TeacherKey::pageDown)->enabled);
        QVERIFY(entryFor(entries, TeacherKey::pageUp)->enabled);
        scene[Control::next].enabled = true;
        entries = ActionMenu::entries(scene, {});
        QVERIFY(entryFor(entries, TeacherKey::pageDown)->enabled);
    }

    // Inside the window, under the title, leaving it free to hold; entries
    // a finger can hit, apart, their texts inside them; and a press lands
    // on the entry it is on, greyed or not.
    void lookAndHits()
    {
        Scene scene = LessonLayout::laidOutScene();
        scene[Control::next].enabled = false;
        const auto entries = ActionMenu::entries(scene, {});
        const ActionMenuLook look = ActionMenu::look(entries);
        const RectF window{0, 0, double(LessonLayout::kClientWidth), double(LessonLayout::kClientHeight)};
        const Rect t = MenuHold::title();
        QVERIFY(contains(window, look.box));
        QVERIFY(!overlap(look.box, RectF{double(t.x), double(t.y), double(t.w), double(t.h)}));
        QCOMPARE(look.entryRects.size(), entries.size());
        std::set<std::string> texts;
        for (const KeySheetRun &run : look.runs)
            texts.insert(run.text);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const RectF &r = look.entryRects[i];
            QVERIFY(contains(look.box, r));
            QVERIFY(r.h >= 44 && r.w >= 44);
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                QVERIFY(!overlap(r, look.entryRects[j]));
            QVERIFY(texts.count(entries[i].line->japanese) && texts.count(entries[i].line->keys));
            const int hit = ActionMenu::entryAt(look, entries, middle(r));
            QCOMPARE(hit, entries[i].enabled ? int(i) : ActionMenu::kOnMenu);
        }
        for (const KeySheetRun &run : look.runs)
            QVERIFY2(contains(look.box, run.rect), run.text);
        QCOMPARE(ActionMenu::entryAt(look, entries, {float(look.box.x + 4), float(look.box.y + 4)}), ActionMenu::kOnMenu);
        QCOMPARE(ActionMenu::entryAt(look, entries, {float(look.box.x - 1), float(look.box.y + 50)}), ActionMenu::kOutside);
        QCOMPARE(ActionMenu::entryAt(look, entries, {900, 600}), ActionMenu::kOutside);
    }

    // Keys added later make the menu longer: its rows shrink so that it
    // still fits in the window.
    void manyEntriesStillFit()
    {
        auto entries = ActionMenu::entries(LessonLayout::laidOutScene(), {});
        const auto some = entries;
        while (entries.size() < 40)
            entries.insert(entries.end(), some.begin(), some.end());
        const ActionMenuLook look = ActionMenu::look(entries);
        QVERIFY(look.box.y + look.box.h <= LessonLayout::kClientHeight);
        QVERIFY(contains(look.box, look.entryRects.back()));
    }

    void hold()
    {
        const Rect t = MenuHold::title();
        const PointF on{float(t.x + 20), float(t.y + t.h / 2)};
        const PointF nudged{on.x + 8, on.y + 4};
        const PointF rolled{on.x + MenuHold::kHoldSlop + 1, on.y};
        {
            MenuHold hold;
            const int press = hold.pressed(on);
            QVERIFY(press != 0);
            hold.moved(nudged);
            QVERIFY(hold.held(press));
            QVERIFY2(!hold.held(press), "a hold opens the menu once");
        }
        {
            MenuHold hold;
            QCOMPARE(hold.pressed({float(t.x + t.w + 1), on.y}), 0);
            QCOMPARE(hold.pressed({on.x, float(t.y + t.h + 40)}), 0);
        }
        {
            MenuHold hold;
            const int press = hold.pressed(on);
            hold.moved(rolled);
            hold.moved(on);
            QVERIFY2(!hold.held(press), "rolled away and back is no hold");
        }
        {
            MenuHold hold;
            const int press = hold.pressed(on);
            hold.released();
            QVERIFY(!hold.held(press));
            // The first press's time runs out during a second press.
            const int second = hold.pressed(on);
            QVERIFY(!hold.held(press));
            QVERIFY(hold.held(second));
        }
    }

    // Esc closes the open menu, full screen too, and does nothing else;
    // the other keys act as ever.
    void escapeClosesTheMenu()
    {
        KeyPress press;
        press.menuOpen = true;
        press.key = TeacherKey::escape;
        QCOMPARE(keyAction(press), KeyAction::show(PresenterAction::closeMenu));
        press.fullScreen = true;
        QCOMPARE(keyAction(press), KeyAction::show(PresenterAction::closeMenu));
        press.key = TeacherKey::h;
        QCOMPARE(keyAction(press), KeyAction::send(CommandKind::toggleTrace));
    }
};

QTEST_APPLESS_MAIN(ActionMenuTest)
#include "action_menu_test.moc"
