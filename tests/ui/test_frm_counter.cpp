// The card counter window as the player meets it: the grid right after a deal, the
// refusals, the keys that close it, and closing that only hides it.
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "dialogs/frmCounter.h"
#include "controls/scale_controls.h"
#include "fake_table.h"
#include "game/card_counter.h"

using korbo::test::FakeTable;
using korbo::ui::frmCounter;

namespace {

// Deals until the player has the first turn, so that the table stands as the deal left it.
void DealPlayerFirst(korbo::Game& g) {
    do {
        g.ClearBoard();
        g.SetUp();
    } while (g.Turn != korbo::TurnPlayer);
    g.GoDeal();
}

// Presses a key in the counter once it is shown, noting whether it was.
void PressWhenShown(frmCounter& c, Qt::Key key, bool& wasShown) {
    QTimer::singleShot(0, &c, [&c, key, &wasShown] {
        wasShown = c.isVisible();
        QTest::keyClick(&c, key);
    });
}

}  // namespace

class CounterWindowTest : public QObject {
    Q_OBJECT
private slots:
    void rightAfterADealTheGridShowsTwelveOnes() {
        FakeTable t;
        DealPlayerFirst(t.game);
        frmCounter c(t);
        bool shown = false;
        PressWhenShown(c, Qt::Key_Return, shown);
        QVERIFY(korbo::ui::CdCount_Click(t, c));
        QVERIFY(shown);
        QVERIFY(!c.isVisible());
        QCOMPARE(c.windowTitle(), QString("Card Counter"));
        const QString grid = c.LblGrid()->text();
        QCOMPARE(grid.count(" 1 "), 12);
        QCOMPARE(grid.count("_"), 92);
        QCOMPARE(c.Label1()->text(), QString("1  2  3  4  5  6  7  8  9  10  J  Q  K"));
        QCOMPARE(c.Label2()->text(), QString("Clubs\nDiamonds\nHearts\nSpades\nClubs\nDiamonds\nHearts\nSpades\n"));
        QVERIFY(t.game.HelpUsed);
        // Around the labels, at least their widths and heights and 1000 twips.
        const double tpp = korbo::ui::TwipsPerPixel();
        QVERIFY(c.width() >= c.Label1()->width() + c.Label2()->width() + int(1000 / tpp) - 1);
        QVERIFY(c.height() >= c.Label1()->height() + c.Label2()->height() + int(1000 / tpp) - 1);
        // Every row has its tallies in the same character columns as the first.
        const QStringList lines = grid.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        for (const QString& line : lines) {
            QCOMPARE(line.size(), lines[0].size());
            for (int at = 0; at < line.size(); ++at) QCOMPARE(line[at] == ' ', lines[0][at] == ' ');
        }
        // The columns line up only in a font whose characters all have one width.
        for (QLabel* l : {c.Label1(), c.LblGrid()}) {
            QVERIFY(QFontInfo(l->font()).fixedPitch());
            QCOMPARE(l->fontMetrics().horizontalAdvance("_"), l->fontMetrics().horizontalAdvance("1"));
        }
        // Every label lies wholly inside the window.
        for (QLabel* l : {c.Label1(), c.Label2(), c.LblGrid()}) QVERIFY(c.rect().contains(l->geometry()));
    }

    void theRowNamesStandABlankClearOfTheFirstColumn() {
        FakeTable t;
        DealPlayerFirst(t.game);
        frmCounter c(t);
        c.Fill(std::string(korbo::counter::kHeader), korbo::counter::RowNames(), korbo::counter::Grid(t.game));
        const QFontMetrics names(c.Label2()->font());
        const QFontMetrics grid(c.LblGrid()->font());
        int longest = 0;
        for (const QString& name : c.Label2()->text().split('\n', Qt::SkipEmptyParts))
            longest = std::max(longest, names.horizontalAdvance(name));
        QCOMPARE(longest, names.horizontalAdvance("Diamonds"));
        // Each grid row begins with a blank; its first tally follows.
        const int firstTally = c.LblGrid()->x() + grid.horizontalAdvance(' ');
        QVERIFY2(firstTally - (c.Label2()->x() + longest) >= grid.horizontalAdvance(' '),
                 qPrintable(QString("names end at %1, the first column begins at %2")
                                .arg(c.Label2()->x() + longest)
                                .arg(firstTally)));
        // The header's first rank stands over the first tally, and the grid still fits.
        QCOMPARE(c.Label1()->x(), firstTally);
        for (QLabel* l : {c.Label1(), c.Label2(), c.LblGrid()}) QVERIFY(c.rect().contains(l->geometry()));
    }

    // Each tally stands under its own heading, in every row of both decks, at the size the
    // counter takes on each screen: on the screen, not only in the text.
    void eachTallyStandsUnderItsOwnHeading_data() {
        QTest::addColumn<int>("screenWidthTwips");
        QTest::addColumn<int>("tally");
        for (int width : {12000, 15360, 19200, 28800, 57600}) {
            QTest::addRow("%d twips wide, seen once", width) << width << 1;
            QTest::addRow("%d twips wide, unseen", width) << width << 0;
        }
        QTest::addRow("tallies of two") << 19200 << 2;
    }
    void eachTallyStandsUnderItsOwnHeading() {
        QFETCH(int, screenWidthTwips);
        QFETCH(int, tally);
        FakeTable t;
        for (int id = 1; id <= 104; ++id) t.game.Deck[static_cast<size_t>(id)].Seen = static_cast<int16_t>(tally);
        frmCounter c(t);
        korbo::ui::ScaleFormToScreen(c, screenWidthTwips);
        c.Fill(std::string(korbo::counter::kHeader), korbo::counter::RowNames(), korbo::counter::Grid(t.game));

        // The words of a line with their left and right edges on the window.
        struct Word {
            QString text;
            int left, right;
        };
        const auto words = [](const QLabel* l, const QString& line) {
            const QFontMetrics fm(l->font());
            QList<Word> out;
            for (qsizetype at = 0; at < line.size();) {
                if (line[at] == ' ') {
                    ++at;
                    continue;
                }
                qsizetype end = at;
                while (end < line.size() && line[end] != ' ') ++end;
                const int left = l->x() + fm.horizontalAdvance(line.left(at));
                out.append({line.mid(at, end - at), left, l->x() + fm.horizontalAdvance(line.left(end))});
                at = end;
            }
            return out;
        };
        const QList<Word> headings = words(c.Label1(), c.Label1()->text());
        QCOMPARE(headings.size(), 13);
        const QStringList rows = c.LblGrid()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 8);
        const QStringList names = c.Label2()->text().split('\n', Qt::SkipEmptyParts);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const QList<Word> tallies = words(c.LblGrid(), rows[row]);
            QCOMPARE(tallies.size(), 13);
            for (qsizetype col = 0; col < 13; ++col) {
                const Word& h = headings[col];
                const Word& n = tallies[col];
                // Under its heading: the two overlap, and the tally's middle is nearer its own
                // heading's middle than either neighbour's.
                const auto middle = [](const Word& w) { return (w.left + w.right) / 2.0; };
                bool nearest = true;
                for (qsizetype other : {col - 1, col + 1})
                    if (other >= 0 && other < 13 &&
                        std::abs(middle(headings[other]) - middle(n)) <= std::abs(middle(h) - middle(n)))
                        nearest = false;
                QVERIFY2(n.left < h.right && h.left < n.right && nearest,
                         qPrintable(QString("%1 %2: the tally at %3..%4, its heading \"%5\" at %6..%7")
                                        .arg(names.value(row), QString::number(col + 1))
                                        .arg(n.left)
                                        .arg(n.right)
                                        .arg(h.text)
                                        .arg(h.left)
                                        .arg(h.right)));
            }
        }
        for (QLabel* l : {c.Label1(), c.Label2(), c.LblGrid()}) QVERIFY(c.rect().contains(l->geometry()));
    }

    void refusesAfterARestoreWithoutShowingTheWindow() {
        FakeTable t;
        DealPlayerFirst(t.game);
        t.game.CountLost = true;
        frmCounter c(t);
        QVERIFY(!korbo::ui::CdCount_Click(t, c));
        QVERIFY(!c.isVisible());
        QCOMPARE(t.view.boxes.size(), size_t(1));
        QCOMPARE(t.view.boxes[0].title, std::string("Memory Failure"));
        QVERIFY(!t.game.HelpUsed);
        QVERIFY(c.LblGrid()->text().isEmpty());
    }

    void enterAndF8HideItAndClosingKeepsItLoaded() {
        FakeTable t;
        DealPlayerFirst(t.game);
        frmCounter c(t);
        QCOMPARE(t.scaled, 1);  // scaled for the screen when loaded
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_F8, Qt::Key_Enter}) {
            bool shown = false;
            PressWhenShown(c, key, shown);
            QVERIFY(korbo::ui::CdCount_Click(t, c));
            QVERIFY(shown);
            QVERIFY(!c.isVisible());
        }
        // A key of no meaning leaves it open; the close box only hides it.
        bool shown = false;
        QTimer::singleShot(0, &c, [&] {
            QTest::keyClick(&c, Qt::Key_A);
            shown = c.isVisible();
            c.close();
        });
        QVERIFY(korbo::ui::CdCount_Click(t, c));
        QVERIFY(shown);
        QVERIFY(!c.isVisible());
        QCOMPARE(t.scaled, 1);
    }
};

QTEST_MAIN(CounterWindowTest)
#include "test_frm_counter.moc"
