// The reshuffle of the used pile and the stalemate with its recovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "fakes/scripted_transport.h"
#include "game/korbogl.h"
#include "table_fixture.h"
#include "records/text_number.h"

namespace korbo::test {
namespace {

// What a stalemate must never touch, and what a refused one must leave exactly as it was.
struct Snapshot {
    // Every tracked number laid end to end in one fixed order, so two snapshots are equal exactly
    // when every cell matches position by position.
    std::vector<int16_t> cells;
    // Flattens the slots, side piles, HOLD piles, their counts, the centre, the opponent's HOLD
    // info and four scalar counters in one fixed order; a field not added here goes unchecked by
    // every refusal test that compares snapshots.
    explicit Snapshot(const TableState& t) {
        // Takes any iterator pair, so ranges of different element types all land as int16_t in the
        // same vector.
        auto add = [&](auto begin, auto end) { cells.insert(cells.end(), begin, end); };
        add(t.PlayerSlots.cells.begin(), t.PlayerSlots.cells.end());
        add(t.OppSlots.cells.begin(), t.OppSlots.cells.end());
        add(t.PlayerSide.cells.begin(), t.PlayerSide.cells.end());
        add(t.OppSide.cells.begin(), t.OppSide.cells.end());
        add(t.PlayerHold.cells.begin(), t.PlayerHold.cells.end());
        add(t.OppHold.cells.begin(), t.OppHold.cells.end());
        add(t.PlayerHoldCount.begin(), t.PlayerHoldCount.end());
        add(t.CenterCount.begin(), t.CenterCount.end());
        // Each centre entry adds its Id and then its Value, so a card swapped for another of the
        // same value still changes the snapshot.
        for (auto& pile : t.Center)
            for (auto& c : pile) cells.insert(cells.end(), {c.Id, c.Value});
        for (auto& row : t.OppHoldInfo) add(row.begin(), row.end());
        // StockTop and UsedCount are included so a refusal that moved cards between stock and used
        // pile fails the comparison even if no visible place changed.
        cells.insert(cells.end(), {t.PlayerSideCount, t.OppSideCount, t.StockTop, t.UsedCount});
    }
    // The defaulted comparison covers only `cells`, which holds everything the constructor
    // gathered.
    bool operator==(const Snapshot&) const = default;
};

// Adds two ways of building a table at a stalemate, plus the checks that every accepted recovery
// must pass.
struct StaleTest : TableFixture {
    // The table at a stalemate: stock and used pile empty, every other card somewhere on it.
    // Pile sizes and places come from `seed`; pile 1 is always a complete twelve.
    void RandomStalemateTable(unsigned seed) {
        // Resets the fixture first, so each seed in a loop builds its table on a fresh game and
        // view.
        SetUp();
        // A seeded generator makes each seed rebuild the same table, which is what lets a failing
        // seed named in the trace be replayed.
        std::mt19937 g(seed);
        std::vector<int> ids;
        for (int id = 1; id <= 104; ++id) ids.push_back(id);
        std::shuffle(ids.begin(), ids.end(), g);
        size_t next = 0;
        // Returns 0 once all 104 ids are used; the loops that could run that far stop on `next <
        // ids.size()` instead.
        auto draw = [&] { return next < ids.size() ? ids[next++] : 0; };
        // Yields 0 to n inclusive: upTo(25) gives 0..25, so each side pile below gets between 1
        // and 26 cards.
        auto upTo = [&](int n) { return static_cast<int>(g() % (n + 1)); };
        // The count is pre-incremented, so the first card lands in cell 1 and the count always
        // names the top.
        for (int i = 0, n = 1 + upTo(25); i < n; ++i) game.PlayerSide.Set(++game.PlayerSideCount, C(Take(draw())));
        for (int i = 0, n = 1 + upTo(25); i < n; ++i) game.OppSide.Set(++game.OppSideCount, C(Take(draw())));
        // Hand place 1 shows the top of the player's side pile, and the next line does the same
        // for the opponent.
        game.PlayerSlots.Set(1, game.PlayerSide.Get(game.PlayerSideCount));
        game.OppSlots.Set(1, game.OppSide.Get(game.OppSideCount));
        for (int p = 1; p <= 12; ++p) game.Center[1][p] = C(Take(draw()));
        game.CenterCount[1] = 12;
        // Piles 2 and 3 get 0 to 12 cards each, so an empty centre pile is among the tables tried.
        for (int s = 2; s <= 3; ++s)
            for (int i = 0, n = upTo(12); i < n && next < ids.size(); ++i)
                game.Center[s][++game.CenterCount[s]] = C(Take(draw()));
        // Each of hand places 2 to 6 is filled unless g() % 3 comes out 0, so some hands are left
        // with gaps.
        for (int h = 2; h <= 6; ++h) {
            if (g() % 3 && next < ids.size()) game.PlayerSlots.Set(h, C(Take(draw())));
            if (g() % 3 && next < ids.size()) game.OppSlots.Set(h, C(Take(draw())));
        }
        // What is left goes onto the HOLD piles, some of them full.
        while (next < ids.size()) {
            // k picks one of the four HOLD piles, whose top is shown in slot k + 6.
            const int k = 1 + static_cast<int>(g() % 4);
            // On the player's side the slot holds the top alone: a new card pushes the old top
            // onto PlayerHold, so PlayerHoldCount counts only the covered cards, at most 30 of
            // them.
            if (g() % 2) {
                if (game.PlayerSlots.Value(k + 6) == 0) {
                    game.PlayerSlots.Set(k + 6, C(Take(draw())));
                } else if (game.PlayerHoldCount[k] < 30) {
                    game.PlayerHold.Set(k, ++game.PlayerHoldCount[k], game.PlayerSlots.Get(k + 6));
                    game.PlayerSlots.Set(k + 6, C(Take(draw())));
                }
            } else if (game.OppHoldInfo[k][1] < 30) {
                game.OppHold.Set(k, ++game.OppHoldInfo[k][1], C(Take(draw())));
                game.OppSlots.Set(k + 6, game.OppHold.Get(k, game.OppHoldInfo[k][1]));
            }
        }
        // An empty string from CheckPartition is the pass; at most 90 cards remain after the sides
        // and pile 1, and the opponent's four piles alone take 120, so the loop above always ends.
        ASSERT_EQ(CheckPartition(game), "") << "seed " << seed;
        // A stalemate needs both stock and used pile empty; only then does a refill find nothing
        // to deal.
        ASSERT_EQ(game.StockTop, 0);
        ASSERT_EQ(game.UsedCount, 0);
    }

    // A small stalemate: stock and used pile empty, one hand place to fill.
    void SmallStalemate() {
        // Each side gets two cards; these stay put through a recovery.
        PlayerSide({V(7), V(10)});
        OppSide({V(8), V(11)});
        // The five entries fill hand places 2 to 6; the 0 leaves place 4 empty, which is the place
        // a refill must fill.
        PlayerHand({V(1), V(2), 0, V(13), V(9)});
        OppHand({V(3, 1), V(4, 1), V(6, 1), V(7, 1), V(8, 1)});
        Centre(1, {V(1, 1), V(2, 1), V(3, 2)});
        PlayerHold(1, {V(12, 1), V(4, 2)}, V(4, 3));
        // `placed` holds every id the fixture has already laid down, so `rest` is everything else.
        std::vector<int> rest;
        for (int id = 1; id <= 104; ++id)
            if (!placed.count(id)) rest.push_back(id);
        // Everything else lies on the opponent's HOLD piles, 30 at most a pile.
        for (size_t i = 0; i < rest.size(); ++i) {
            // i / 30 fills pile 1 with the first 30, pile 2 with the next 30 and so on: with 85
            // left, piles 1 to 3 get 30, 30 and 25.
            const int k = 1 + static_cast<int>(i / 30);
            game.OppHold.Set(k, ++game.OppHoldInfo[k][1], C(Take(rest[i])));
            // After each card the HOLD slot is reset to the pile's new top, keeping slot and pile
            // in step.
            game.OppSlots.Set(k + 6, game.OppHold.Get(k, game.OppHoldInfo[k][1]));
        }
        ASSERT_EQ(CheckPartition(game), "");
    }

    // Checks the state an accepted recovery must leave: centre, used pile and HOLD piles empty,
    // five cards in each hand, the rest in the stock, and both side piles exactly as before.
    void ExpectRecovered(const Snapshot& payOffBefore, const TableState& before) {
        EXPECT_EQ(CheckPartition(game), "");
        // TurnAbort 2 marks a stalemate answered by a recovery; the refusal tests below expect 1.
        EXPECT_EQ(game.TurnAbort, 2);
        EXPECT_EQ(game.UsedCount, 0);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(game.CenterCount[s], 0);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(game.PlayerHoldCount[k], 0);
            EXPECT_EQ(game.OppHoldInfo[k][1], 0);
            EXPECT_EQ(game.PlayerSlots.Value(k + 6), 0);
            EXPECT_EQ(game.OppSlots.Value(k + 6), 0);
        }
        for (int h = 2; h <= 6; ++h) {
            EXPECT_NE(game.PlayerSlots.Value(h), 0);
            EXPECT_NE(game.OppSlots.Value(h), 0);
        }
        // Only the side piles and the ten hand cards stay out of the stock: with SmallStalemate's
        // 2 + 2 side cards this is 104 - 4 - 10 = 90.
        EXPECT_EQ(game.StockTop, 104 - before.PlayerSideCount - before.OppSideCount - 10);
        EXPECT_EQ(game.PlayerSide.cells, before.PlayerSide.cells);
        EXPECT_EQ(game.OppSide.cells, before.OppSide.cells);
        EXPECT_EQ(game.PlayerSideCount, before.PlayerSideCount);
        EXPECT_EQ(game.OppSideCount, before.OppSideCount);
        EXPECT_EQ(game.HandCount, 5);
        EXPECT_FALSE(game.CountCards);
        (void)payOffBefore;
    }
};

// --- the reshuffle --------------------------------------------------------------------------

TEST_F(StaleTest, AReshuffleNeverMovesATallyAndStopsTheCount) {
    // One card on each side pile, so RestTo(true) puts the other 102 in the used pile.
    PlayerSide({V(7)});
    OppSide({V(8)});
    RestTo(true);  // everything else is used
    // Gives every deck position a known Seen tally, i % 7, to prove the reshuffle moves Id and
    // Value but leaves the tally at its position.
    for (int i = 0; i <= 104; ++i) game.Deck[i].Seen = static_cast<int16_t>(i % 7);
    game.CountCards = true;
    // A multiset of (Id, Value) pairs compares the cards regardless of order, and keeps duplicates
    // apart.
    std::multiset<std::pair<int, int>> used;
    for (int j = 1; j <= game.UsedCount; ++j) used.insert({game.UsedPile[j].Id, game.UsedPile[j].Value});
    game.RESHUFFLE();
    for (int i = 0; i <= 104; ++i) EXPECT_EQ(game.Deck[i].Seen, i % 7) << i;
    EXPECT_FALSE(game.CountCards);
    EXPECT_EQ(game.UsedCount, 0);
    // All 102 used cards became the stock, whose top is its count.
    EXPECT_EQ(game.StockTop, 102);
    std::multiset<std::pair<int, int>> stock;
    for (int i = 1; i <= game.StockTop; ++i) stock.insert({game.Deck[i].Id, game.Deck[i].Value});
    EXPECT_EQ(stock, used);
    int inOrder = 0;
    // Counts positions where the stock kept the used pile's order; with 102 cards fewer than 20
    // matches is taken as a real shuffle.
    for (int i = 1; i <= game.StockTop; ++i) inOrder += game.Deck[i].Id == game.UsedPile[i].Id;
    EXPECT_LT(inOrder, 20);  // really shuffled
    EXPECT_TRUE(Logged("Caption Label9(2)=I Reshuffled"));
    EXPECT_EQ(view.Caption(Ctl::Label9, 2), " ");
    EXPECT_TRUE(view.Played(SndNewGame));
    EXPECT_TRUE(view.Visible(Ctl::Picture4, 0));
    EXPECT_EQ(CheckPartition(game), "");
}

// Every draw of this generator gives 0, the worst case for picking cards at random; each of the 40
// cards must still come out exactly once.
TEST_F(StaleTest, AStuckGeneratorStillShufflesEveryCardOnce) {
    ScriptedRandom stuck;
    stuck.script = {0.0};
    RecordingGame g{view, stuck, clock};
    // C(j) builds the card with id j, so the pile holds ids 1 to 40.
    for (int j = 1; j <= 40; ++j) g.UsedPile[j] = C(j);
    g.UsedCount = 40;
    g.RESHUFFLE();
    std::set<int> ids;
    for (int i = 1; i <= 40; ++i) ids.insert(g.Deck[i].Id);
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 40);
    EXPECT_EQ(g.StockTop, 40);
}

// With nothing to reshuffle the card count still stops, but neither the announcement nor the sound
// is expected.
TEST_F(StaleTest, AnEmptyUsedPileLeavesTheStockEmpty) {
    game.CountCards = true;
    game.RESHUFFLE();
    EXPECT_FALSE(game.CountCards);
    EXPECT_EQ(game.StockTop, 0);
    EXPECT_TRUE(view.log.empty() || !Logged("Caption Label9(2)=I Reshuffled"));
    EXPECT_FALSE(view.Played(SndNewGame));
}

// Five cards on the stock and the rest in the used pile: the reshuffle must wait until a sixth
// card is needed.
TEST_F(StaleTest, ARefillReshufflesOnlyWhenTheNextCardIsNeeded) {
    PlayerSide({V(7)});
    OppSide({V(8)});
    OppHand({V(3, 1), V(4, 1), V(6, 1), V(7, 1), V(8, 1)});
    for (int id : {V(1), V(2), V(3), V(4), V(5)}) ToStock(C(Take(id)));
    RestTo(true);
    const int used = game.UsedCount;
    // HandCount 0 makes Deal_Player fill all five hand places, which uses up exactly the stock.
    game.HandCount = 0;
    game.Deal_Player();  // takes exactly the five stock cards
    EXPECT_EQ(game.StockTop, 0);
    // The used pile is untouched because no card beyond the five was needed.
    EXPECT_EQ(game.UsedCount, used);
    // The next card needed brings the used pile back.
    ASSERT_EQ(CheckPartition(game), "");
    // Emulates a play: the card at place 4 leaves the hand for the used pile, leaving one place to
    // fill with the stock empty.
    const CardRec played = game.PlayerSlots.Get(4);
    game.PlayerSlots.Clear(4);
    game.UsedPile[++game.UsedCount] = played;
    game.Deal_Player();
    EXPECT_EQ(game.UsedCount, 0);
    // The used pile grew to used + 1 and came back as the stock; one card was dealt from it, so
    // the top is used again.
    EXPECT_EQ(game.StockTop, used);  // used + 1 came back, one was dealt
    EXPECT_NE(game.PlayerSlots.Value(4), 0);
    EXPECT_EQ(CheckPartition(game), "");
}

// --- the stalemate and its answer ----------------------------------------------------------------

TEST_F(StaleTest, AnEmptyUsedPileAtARefillIsAStalemate) {
    // Each case scripts the reply to the stalemate box; no reply at all stands for the box closed,
    // and is expected to end like a No.
    struct Case {
        const char* why;
        std::deque<int> answers;
        bool recovered;
    } cases[] = {
        {"answered Yes", {mb::IDYes}, true},
        {"answered No", {mb::IDNo}, false},
        {"closed without an answer", {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // SetUp runs again for each case, so every answer starts from a fresh game and view.
        SetUp();
        SmallStalemate();
        game.Turn = TurnPlayer;
        // The player's places are enabled and a tempo set first, so the test can see a refusal
        // disable them and the refill's own pace being undone.
        game.EnablePic(Ctl::Picture7, true);
        game.TempoDelay = 0.4;
        view.answers = c.answers;
        // The snapshot serves the refusal check, the full TableState copy the recovery's
        // comparisons against the side piles.
        const Snapshot before(game);
        const TableState old = game;
        // With place 4 empty and both stock and used pile empty, the refill has no card and must
        // declare the stalemate.
        game.Deal_Player();
        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_EQ(view.boxes[0].text, "Reshuffle cards and continue with this game?");
        EXPECT_EQ(view.boxes[0].title, "Stalemate");
        EXPECT_EQ(view.boxes[0].buttons, mb::YesNo);
        EXPECT_TRUE(Logged("Caption Label9(1)=UNBELIEVABLY RUZAVOVU!\r\nWe're out of cards.\r\nI can't deal "
                           "anymore.\r\nSTALEMATE"));
        EXPECT_TRUE(Logged("Caption Label9(2)=This game declared a Stalemate! Reshuffle cards in play to continue "
                           "or start up a new game."));
        EXPECT_TRUE(view.Played(SndCheat));
        EXPECT_TRUE(view.menus[Menu::Restore]);
        EXPECT_DOUBLE_EQ(game.TempoDelay, 0.4);  // the refill's faster pace is undone
        if (c.recovered) {
            ExpectRecovered(before, old);
            EXPECT_EQ(game.Turn, TurnPlayer);
            // In the player's turn the recovery sets SkipCompDeal to 1; the opponent's case is
            // checked in its own test.
            EXPECT_EQ(game.SkipCompDeal, 1);
            EXPECT_EQ(view.Caption(Ctl::Label9, 1), "");
            EXPECT_EQ(view.Caption(Ctl::Label9, 2), "");
            for (int h = 2; h <= 6; ++h) {
                // The player's hand is drawn by id, the opponent's drawn as 0, its face-down look.
                EXPECT_EQ(view.Drawn(Ctl::Picture7, h), game.PlayerSlots.Id(h));
                EXPECT_EQ(view.Drawn(Ctl::Picture1, h), 0);  // face down
            }
        } else {
            // A refusal stops the game: TurnAbort 1, nobody's turn, the table unchanged and all
            // ten player places disabled.
            EXPECT_EQ(game.TurnAbort, 1);
            EXPECT_EQ(game.Turn, TurnNobody);
            EXPECT_TRUE(Snapshot(game) == before);
            for (int i = 1; i <= 10; ++i) EXPECT_FALSE(view.Enabled(Ctl::Picture7, i)) << i;
        }
        EXPECT_EQ(CheckPartition(game), "");
        // Whatever the answer, the deck picture takes the deck colour back.
        EXPECT_EQ((view.backColor[{Ctl::Picture4, 0}]), game.DeckColor);
    }
}

// A stopped game is nobody's turn: the arrow of the side whose turn it was goes, as it
// stays when the cards were dealt anew and the turn goes on.
TEST_F(StaleTest, AStoppedGameShowsNoTurnArrow) {
    // `damaged` forces the recovery to fail; `goesOn` says whether the turn arrow should still
    // show afterwards.
    struct Case {
        const char* why;
        int turn;
        int answer;
        bool damaged;
        bool goesOn;
    } cases[] = {
        {"declined in the player's turn", TurnPlayer, mb::IDNo, false, false},
        {"declined in the opponent's turn", TurnOpponent, mb::IDNo, false, false},
        {"a recovery that failed", TurnPlayer, mb::IDYes, true, false},
        {"accepted", TurnOpponent, mb::IDYes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        SmallStalemate();
        game.Turn = static_cast<int16_t>(c.turn);
        // 31 covered cards is more than the 30 a pile can hold, which the recovery is expected to
        // refuse.
        if (c.damaged) game.PlayerHoldCount[3] = 31;
        // ImgTurn2 marks the player's turn and ImgTurn1 the opponent's.
        const Ctl arrow = c.turn == TurnPlayer ? Ctl::ImgTurn2 : Ctl::ImgTurn1;
        // The arrow is shown first, so the test sees STALEMATE itself hide it or keep it.
        view.visible[{arrow, 0}] = true;
        view.answers = {c.answer};
        game.STALEMATE();
        EXPECT_EQ(game.TurnAbort, c.goesOn ? 2 : 1);
        EXPECT_EQ(view.Visible(arrow, 0), c.goesOn);
        // The other side's arrow must never appear, whatever the outcome.
        EXPECT_FALSE(view.Visible(arrow == Ctl::ImgTurn1 ? Ctl::ImgTurn2 : Ctl::ImgTurn1, 0));
    }
}

// The skip flags set by the recovery depend on whose turn it was, and the turn itself is kept.
TEST_F(StaleTest, TheRecoveryDealsTheNextTurnsHandsByWhoseTurnItIs) {
    for (int turn : {TurnOpponent, TurnPlayer}) {
        SCOPED_TRACE(turn);
        SetUp();
        SmallStalemate();
        game.Turn = static_cast<int16_t>(turn);
        // With PeekFlag set the opponent's redealt hand is drawn face up, by id.
        game.PeekFlag = 1;
        view.answers = {mb::IDYes};
        game.STALEMATE();
        EXPECT_EQ(game.Turn, turn);
        EXPECT_EQ(game.TurnAbort, 2);
        // Opponent's turn: SkipPlayerDeal 2 and SkipCompDeal 0; player's turn: 0 and 1.
        EXPECT_EQ(game.SkipPlayerDeal, turn == TurnOpponent ? 2 : 0);
        EXPECT_EQ(game.SkipCompDeal, turn == TurnOpponent ? 0 : 1);
        for (int h = 2; h <= 6; ++h) EXPECT_EQ(view.Drawn(Ctl::Picture1, h), game.OppSlots.Id(h));  // peeking
    }
}

TEST_F(StaleTest, TheRecoveryKeepsEveryCardExactlyOnceWhereverItLay) {
    // Forty seeded tables, alternating whose turn it is, each must come through with every card in
    // exactly one place.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomStalemateTable(seed);
        game.Turn = seed % 2 ? TurnPlayer : TurnOpponent;
        // CurIndex is set to a non-zero value to show the recovery keeps it while resetting
        // WorkIndex to 0.
        game.CurIndex = 2;
        view.answers = {mb::IDYes};
        const Snapshot before(game);
        const TableState old = game;
        game.STALEMATE();
        ExpectRecovered(before, old);
        EXPECT_EQ(game.CurIndex, 2);  // the mover's pile, not the deal's position
        EXPECT_EQ(game.WorkIndex, 0);
        // Exactly one box, the stalemate question: an accepted recovery adds no box of its own.
        EXPECT_TRUE(view.boxes.size() == 1u);
    }
}

TEST_F(StaleTest, TheRecoveryGathersInItsOrder) {
    // With r = 0 every time the draw walks the used pile in order, so the stock shows the
    // order the cards were gathered in.
    ScriptedRandom none;
    none.script = {0.0};
    // The game gets its own generator, so the fixture's game and random source are not used here.
    RecordingGame g{view, none, clock};
    std::vector<int> rest;
    // Ids 9 to 104 are fillers; ids 1 to 6 are the markers whose stock positions are checked, 7
    // and 8 lie on the side piles.
    for (int id = 9; id <= 104; ++id) rest.push_back(id);
    size_t next = 0;
    g.PlayerSide.Set(1, C(V(7)));
    g.PlayerSideCount = 1;
    g.PlayerSlots.Set(1, C(V(7)));
    g.OppSide.Set(1, C(V(8)));
    g.OppSideCount = 1;
    g.OppSlots.Set(1, C(V(8)));
    // Marker 1 at the bottom of centre pile 1, then 11 fillers make it a full twelve.
    g.Center[1][1] = C(V(1));
    for (int p = 2; p <= 12; ++p) g.Center[1][p] = C(rest[next++]);
    g.CenterCount[1] = 12;
    // Marker 2 in the player's hand, marker 3 as the top of HOLD pile 2 and marker 4 covered
    // beneath it.
    g.PlayerSlots.Set(3, C(V(2)));
    g.PlayerSlots.Set(8, C(V(3)));       // a HOLD top comes before
    g.PlayerHold.Set(2, 1, C(V(4)));     // the card it covers
    g.PlayerHoldCount[2] = 1;
    // Marker 5 in the opponent's hand, marker 6 first on the opponent's HOLD pile 1.
    g.OppSlots.Set(5, C(V(5)));
    g.OppHold.Set(1, 1, C(V(6)));
    g.OppHoldInfo[1][1] = 1;
    // The 85 fillers left fill the opponent's HOLD piles up to 30: pile 1 gets 29 beside marker 6,
    // pile 2 gets 30, pile 3 gets 26.
    for (int k = 1; k <= 4 && next < rest.size(); ++k)
        while (g.OppHoldInfo[k][1] < 30 && next < rest.size()) g.OppHold.Set(k, ++g.OppHoldInfo[k][1], C(rest[next++]));
    // Each opponent HOLD slot mirrors its pile's top, as the other tables here do.
    for (int k = 1; k <= 4; ++k) g.OppSlots.Set(k + 6, g.OppHold.Get(k, g.OppHoldInfo[k][1]));
    // Every filler placed means all 104 cards are on the table, which CheckPartition needs.
    ASSERT_EQ(next, rest.size());
    ASSERT_EQ(CheckPartition(g), "");
    view.answers = {mb::IDYes};
    g.STALEMATE();
    ASSERT_EQ(CheckPartition(g), "");
    // Centre, player hand, player HOLD tops, covered cards, opponent hand, opponent HOLD.
    std::vector<int> at;
    // Looks up where each marker ended in the stock, in marker order.
    for (int id = 1; id <= 6; ++id)
        for (int i = 1; i <= g.StockTop; ++i)
            if (g.Deck[i].Id == id) at.push_back(i);
    ASSERT_EQ(at.size(), 6u);
    // Centre pile 1 is gathered first with its bottom card first, so marker 1 is at 1 and its
    // twelve cards fill 1 to 12.
    EXPECT_EQ(at[0], 1);
    // Sorted positions mean the gathering order is centre, player hand, player HOLD tops, covered
    // cards, opponent hand, opponent HOLD.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The player's hand is gathered right after the twelve centre cards, so marker 2 sits at 13.
    EXPECT_EQ(at[1], 13);
}

TEST_F(StaleTest, TheRecoveryTellsEachStepWithItsSoundAndPause) {
    SmallStalemate();
    game.Turn = TurnPlayer;
    game.SavedTempo = 0.3;  // the refill's own pace comes back
    game.TempoDelay = 0.15;
    // Leftovers of the turn, a message and a shown King's value, which the recovery is expected to
    // clear.
    game.MsgText = "left over";
    view.visible[{Ctl::LblWild, 1}] = true;  // a King's value shown on a gathered pile
    view.answers = {mb::IDYes};
    game.STALEMATE();
    ASSERT_EQ(game.TurnAbort, 2);
    std::vector<std::string> told;
    // Only the first caption line and the sounds are kept, so the expected list shows the order of
    // steps and nothing else.
    for (auto& line : view.log)
        if (line.rfind("Caption Label9(1)=", 0) == 0 || line.rfind("Sound ", 0) == 0) told.push_back(line);
    const std::vector<std::string> expected = {
        "Caption Label9(1)=UNBELIEVABLY RUZAVOVU!\r\nWe're out of cards.\r\nI can't deal anymore.\r\nSTALEMATE",
        "Sound 109",
        "Caption Label9(1)=CLEARING Center",
        "Sound 118",
        "Caption Label9(1)=CLEARING Player Hand",
        "Caption Label9(1)=CLEARING Player Hold",
        "Sound 118",
        "Caption Label9(1)=CLEARING Opponent's Hand",
        "Caption Label9(1)=CLEARING Opponent's Hold",
        "Sound 118",
        "Sound 122",
        "Caption Label9(1)=",
    };
    EXPECT_EQ(told, expected);
    // Three clearing pauses, then the reshuffle's own two.
    EXPECT_EQ(view.pauses, (std::vector<double>{0.75, 0.75, 0.75, 0.75, 0.3}));
    EXPECT_EQ(view.Caption(Ctl::Label9, 2), "");
    EXPECT_TRUE(game.MsgText.empty());
    EXPECT_FALSE(view.Visible(Ctl::LblWild, 1));
    for (int s = 1; s <= 3; ++s) {
        // Each emptied centre pile is drawn as -1 and gets the same background value as the
        // emptied HOLD places below.
        EXPECT_EQ((view.backColor[{Ctl::Picture4, s}]), 0x80C0FF) << s;
        EXPECT_EQ(view.Drawn(Ctl::Picture4, s), -1) << s;
    }
    for (int t = 7; t <= 10; ++t) {
        EXPECT_EQ((view.backColor[{Ctl::Picture7, t}]), 0x80C0FF) << t;
        EXPECT_EQ((view.backColor[{Ctl::Picture1, t}]), 0x80C0FF) << t;
    }
}

// The recovery is accepted but cannot be carried out, and must leave the table as it was.
TEST_F(StaleTest, AFailedRecoveryStopsTheGameAndKeepsTheCards) {
    SmallStalemate();
    game.Turn = TurnPlayer;
    game.EnablePic(Ctl::Picture7, true);
    game.PlayerHoldCount[3] = 31;  // a damaged table: more than a pile can hold
    game.WorkIndex = 0;
    view.answers = {mb::IDYes};
    const Snapshot before(game);
    game.STALEMATE();
    // The stalemate question, then two "Dealer Error" boxes with the same text.
    ASSERT_EQ(view.boxes.size(), 3u);
    const std::string oops =
        "Oops! Sorry, I dropped the cards and can't redeal. Let's give up on this stalemate and start a new game.";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(view.boxes[i].text, oops);
        EXPECT_EQ(view.boxes[i].title, "Dealer Error");
        EXPECT_EQ(view.boxes[i].buttons, mb::OKOnly | mb::Exclamation);
    }
    EXPECT_EQ(game.TurnAbort, 1);
    EXPECT_EQ(game.Turn, TurnNobody);
    // WorkIndex is still 0 after the failure.
    EXPECT_EQ(game.WorkIndex, 0);
    EXPECT_TRUE(Snapshot(game) == before);
    // As after a refusal, none of the ten player places can be clicked.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(view.Enabled(Ctl::Picture7, i));
}

TEST_F(StaleTest, AStalemateInsideThePlayersTurn) {
    // Both answers, each on a fresh table, to a stalemate that arises in the middle of the
    // player's own play.
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        SetUp();
        SmallStalemate();
        // The hand holds only the Three that pile 1 needs.
        for (int h : {2, 3, 5, 6}) {
            game.OppHold.Set(4, ++game.OppHoldInfo[4][1], game.PlayerSlots.Get(h));
            game.PlayerSlots.Clear(h);
        }
        game.OppSlots.Set(10, game.OppHold.Get(4, game.OppHoldInfo[4][1]));
        // The Three of centre pile 1 is taken back into place 4, so pile 1 holds two cards and
        // needs that Three again.
        game.PlayerSlots.Set(4, game.Center[1][3]);
        game.Center[1][3] = {};
        game.CenterCount[1] = 2;
        ASSERT_EQ(CheckPartition(game), "");
        PlayersTurn();
        // One card in hand: playing it empties the hand, and the refill that follows finds no
        // card.
        game.HandCount = 1;
        view.answers = {yes ? mb::IDYes : mb::IDNo};
        DoubleClick(4);  // the Three onto pile 1 empties the hand
        EXPECT_EQ(CheckPartition(game), "");
        if (yes) {
            EXPECT_EQ(game.Turn, TurnPlayer);
            // Unlike a STALEMATE called directly, this play ends with TurnAbort 0 and the hand
            // enabled again.
            EXPECT_EQ(game.TurnAbort, 0);
            for (int h = 2; h <= 6; ++h) EXPECT_TRUE(view.Enabled(Ctl::Picture7, h)) << h;
            EXPECT_EQ(game.CenterCount[1], 0);
        } else {
            EXPECT_EQ(game.Turn, TurnNobody);
            EXPECT_EQ(game.TurnAbort, 1);
            // Three cards on pile 1 after a No: the card played before the stalemate stays played.
            EXPECT_EQ(game.CenterCount[1], 3);  // the card played stays played
            for (int h = 1; h <= 10; ++h) EXPECT_FALSE(view.Enabled(Ctl::Picture7, h)) << h;
        }
    }
}

// --- the network's sides -------------------------------------------------------------------------

TEST_F(StaleTest, TheHostSendsItsAnswerAndTheNewOrder) {
    // The game acts as host (NetRole 1); a peer version of "61" makes it send values and then ids.
    ScriptedTransport net;
    game.SetTransport(&net);
    SmallStalemate();
    game.Turn = TurnPlayer;
    game.NetActive = true;
    game.NetRole = 1;
    game.PeerVersion = "61";
    game.incoming = {{msg::DK, ""}};
    view.answers = {mb::IDYes};
    const TableState old = game;
    game.STALEMATE();
    ExpectRecovered(Snapshot(old), old);
    // The host sends "OK" and then the new stock order behind "DK ".
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0], "OK");
    ASSERT_EQ(net.sent[1].rfind("DK ", 0), 0u);
    // The list carries every gathered card: values, then ids.
    const int gathered = 104 - old.PlayerSideCount - old.OppSideCount;
    EXPECT_EQ(std::count(net.sent[1].begin(), net.sent[1].end(), '#'), 2 * gathered);
    EXPECT_TRUE(Logged("Caption Label9(0)=I Reshuffled"));
    // The chat send control is enabled again once the host has sent its answer and the order.
    EXPECT_TRUE(view.Enabled(Ctl::ChatSend, 0));
}

TEST_F(StaleTest, TheRemoteFollowsTheHostsAnswer) {
    ScriptedTransport net;
    game.SetTransport(&net);
    SmallStalemate();
    game.Turn = TurnOpponent;
    game.NetActive = true;
    // The game is the remote (NetRole 0) and must follow the host's answer without asking.
    game.NetRole = 0;
    game.PeerVersion = "61";
    // The host's order: the gathered cards by ascending id.
    std::vector<CardRec> cards;
    // Builds the host's order: every id not on a side pile, by ascending id.
    for (int id = 1; id <= 104; ++id) {
        bool payOff = false;
        for (int p = 1; p <= game.PlayerSideCount; ++p) payOff |= game.PlayerSide.Id(p) == id;
        for (int p = 1; p <= game.OppSideCount; ++p) payOff |= game.OppSide.Id(p) == id;
        if (!payOff) cards.push_back(C(id));
    }
    std::string list;
    // The list carries every value, each followed by '#', and then every id the same way.
    for (auto& c : cards) list += records::NumText(c.Value) + "#";
    for (auto& c : cards) list += records::NumText(c.Id) + "#";
    // The host's "OK" answer comes first, then its order.
    game.incoming = {{msg::OK, ""}, {msg::DK, list}};
    const TableState old = game;
    game.STALEMATE();
    EXPECT_TRUE(view.boxes.empty());  // the remote is never asked
    EXPECT_TRUE(Logged("Caption Label9(2)=HOST will decide whether to reshuffle the cards in play or start a new "
                       "game."));
    EXPECT_TRUE(Logged("Caption Label9(0)=Korbo Reshuffled"));
    ExpectRecovered(Snapshot(old), old);
    // The remote's only line is "DK".
    EXPECT_EQ(net.sent, std::vector<std::string>{"DK"});
    // The remote takes the other card of each pair, so both copies agree.
    const int n = static_cast<int>(cards.size());
    // The remote deals from the other end of each pair: the list's last card goes to the
    // opponent's place 2, the one before it to the player's.
    EXPECT_EQ(game.OppSlots.Get(2), cards[n - 1]);
    EXPECT_EQ(game.PlayerSlots.Get(2), cards[n - 2]);
    EXPECT_EQ(game.SkipPlayerDeal, 2);
}

TEST_F(StaleTest, TheRemoteStopsWhenTheHostStartsOverOrLeaves) {
    // GS and GO are the host starting over or ending; 0 stands for the connection simply ending.
    for (int type : {msg::GS, msg::GO, 0}) {
        SCOPED_TRACE(type);
        SetUp();
        SmallStalemate();
        game.Turn = TurnOpponent;
        game.NetActive = true;
        game.NetRole = 0;
        // A WT first, then the host's decision; with nothing scripted the transport closes at the
        // first wait.
        if (type != 0) game.incoming = {{msg::WT, ""}, {type, ""}};  // 0: the connection just ends
        const Snapshot before(game);
        game.STALEMATE();
        EXPECT_TRUE(view.boxes.empty());
        EXPECT_EQ(game.TurnAbort, 1);
        EXPECT_EQ(game.Turn, TurnNobody);
        EXPECT_TRUE(Snapshot(game) == before);
    }
}

// The remote at a stalemate whose host has already refused it and begun a new game: the
// host's "GS" came during the pause after the turn's "OK", before the refill found nothing.
struct NewGameBeforeTheStalemate : StaleTest {
    // The transport belongs to the fixture, so every test in this group talks through it.
    ScriptedTransport net;
    void SetUp() override {
        StaleTest::SetUp();
        game.SetTransport(&net);
        SmallStalemate();
        game.Turn = TurnPlayer;
        game.NetActive = true;
        game.NetRole = 0;
        // NetDealt 1 and an "OK" as both the current and previous message put the remote just
        // after its turn's handshake.
        game.NetDealt = 1;
        game.NetMsgType = game.NetPrevMsgType = msg::OK;  // the turn's own handshake
    }
};

TEST_F(NewGameBeforeTheStalemate, TheRemotesWaitTakesIt) {
    // The host's "GS" arrives and is processed before the refill, which shows the NEW button.
    net.Deliver("GS");
    game.Winsock1_DataArrival(0);
    ASSERT_TRUE(view.Visible(Ctl::Command2, 0));
    const Snapshot before(game);
    // Nothing more comes from the host until NEW is pressed (here: a wait that processed
    // anything would find the connection gone).
    game.Deal_Player();
    EXPECT_TRUE(game.NetActive);
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_EQ(game.TurnAbort, 1);
    EXPECT_EQ(game.Turn, TurnNobody);
    EXPECT_TRUE(Snapshot(game) == before);
    // NEW answers the host's new game.
    game.Command2_Click();
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.front(), "GS");
}

// The stalemate's words do not hide the host's new game: the table reads as when the
// "GS" comes during the wait, the NEW button waiting to answer it.
TEST_F(NewGameBeforeTheStalemate, ThePlayerIsStillToldOfTheHostsNewGame) {
    // Same start as above, checking the captions rather than the connection.
    net.Deliver("GS");
    game.Winsock1_DataArrival(0);
    ASSERT_EQ(view.Caption(Ctl::Label9, 2), "Click the NEW button to begin:");
    game.Deal_Player();
    EXPECT_TRUE(Logged("Caption Label9(2)=HOST will decide whether to reshuffle the cards in play or start a new "
                       "game."));
    EXPECT_EQ(view.Caption(Ctl::Label9, 2), "Click the NEW button to begin:");
    // The stalemate's own messages are not left on screen: both caption lines and the NEW button
    // read as they did before Deal_Player.
    EXPECT_EQ(view.Caption(Ctl::Label9, 1), "HOST began a NEW GAME!\r\n");
    EXPECT_EQ(view.Caption(Ctl::Command2, 0), "NEW");
    EXPECT_TRUE(view.Visible(Ctl::Command2, 0));
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(view.Enabled(Ctl::Picture7, i)) << i;
}

TEST_F(NewGameBeforeTheStalemate, TheTurnsOwnOkIsNotTheHostsDecision) {
    // The host's "GS" is still to come, so the remote must not take the leftover "OK" as the
    // host's decision.
    game.incoming = {{msg::GS, ""}};
    const Snapshot before(game);
    game.Deal_Player();
    // An empty queue shows the remote read on to the "GS".
    EXPECT_TRUE(game.incoming.empty());  // the wait went on to the host's real answer
    EXPECT_EQ(game.TurnAbort, 1);
    EXPECT_TRUE(Snapshot(game) == before);
}

// An order the remote cannot follow would have the two tables deal different cards: it is
// refused, at a stalemate's recovery as at a refill, and every card waits in the used pile.
TEST_F(StaleTest, ABadOrderFromTheHostIsRefusedAndLosesNoCard) {
    // The same bad order tried where the remote needs it: at a stalemate's recovery and at a
    // refill.
    struct Case {
        const char* where;
        bool stalemate;
    } cases[] = {{"the recovery of a stalemate", true}, {"a refill that emptied the stock", false}};
    ScriptedTransport net;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        // The transport is declared outside the loop, so it is reset for each case.
        net = ScriptedTransport();
        game.SetTransport(&net);
        game.Turn = TurnPlayer;
        if (c.stalemate) {
            SmallStalemate();
            // Three numbers cannot be a values-then-ids list for a pile of many cards.
            game.incoming = {{msg::OK, ""}, {msg::DK, " 1# 1# 1#"}};
        } else {
            PlayerSide({V(7)});
            OppSide({V(8)});
            // Place 4 empty, stock empty and everything else used: the refill must reshuffle and
            // needs the host's order.
            PlayerHand({V(3, 1), V(4, 1), 0, V(7, 1), V(8, 1)});
            RestTo(true);
            game.incoming = {{msg::DK, " 1# 1# 1#"}};
        }
        game.NetActive = true;
        game.NetRole = 0;
        // A network game changes the tempo; refusing the order must bring back NetTempo.
        game.NetTempo = 0.4;  // the player's own tempo, back after the network game
        game.TempoDelay = 0.1;
        game.Deal_Player();
        EXPECT_DOUBLE_EQ(game.TempoDelay, 0.4);
        // The refusal's box, then its offer to save; no "Dealer Error", no stalemate question.
        std::vector<std::string> titles;
        for (const auto& b : view.boxes) titles.push_back(b.title);
        // Exactly two boxes, titled "KorboNET" and "Save Game", and nothing about a stalemate or a
        // dealer error.
        EXPECT_EQ(titles, (std::vector<std::string>{"KorboNET", "Save Game"}));
        EXPECT_TRUE(!view.boxes.empty() && view.boxes[0].text.find("cannot follow") != std::string::npos);
        // The remote ends the network game with "GO" and is no longer active.
        EXPECT_EQ(net.sent, std::vector<std::string>{"GO"});
        EXPECT_FALSE(game.NetActive);
        EXPECT_EQ(game.TurnAbort, 1);
        EXPECT_EQ(game.Turn, TurnNobody);
        // Nothing was dealt from an order of our own.
        EXPECT_EQ(game.StockTop, 0);
        EXPECT_GT(game.UsedCount, 0);
        EXPECT_EQ(game.PlayerSlots.Value(4), 0);
        EXPECT_EQ(CheckPartition(game), "");
    }
}

// The host's "OK" arrives, then nothing more: the remote must end without an order and keep every
// card.
TEST_F(StaleTest, TheHostLeavingBeforeTheOrderEndsTheRecovery) {
    SmallStalemate();
    game.Turn = TurnOpponent;
    game.NetActive = true;
    game.NetRole = 0;
    game.incoming = {{msg::OK, ""}};  // then the connection ends
    game.STALEMATE();
    EXPECT_EQ(CheckPartition(game), "");  // the cards wait in the used pile
    EXPECT_EQ(game.TurnAbort, 1);
    EXPECT_EQ(game.Turn, TurnNobody);
    // The end of the network game has been told; no "Dealer Error" follows it.
    EXPECT_TRUE(view.boxes.empty());
}

// DecodeReshuffleList must accept only lists whose cards are exactly those in the used pile, and
// leave the deck untouched on any failure.
TEST_F(StaleTest, AReshuffleListMustHoldTheUsedPilesCards) {
    // The used pile holds V(1), V(2), V(3), which the valid lists name in the order 3, 1, 2.
    for (int j = 1; j <= 3; ++j) game.UsedPile[j] = C(V(j));
    game.UsedCount = 3;
    game.StockTop = 3;
    struct Case {
        const char* why;
        std::string list, version;
        bool ok;
    } cases[] = {
        {"values then ids", " 3# 1# 2# 3# 1# 2#", "61", true},
        {"values only from an old host", " 2# 3# 1#", "NG", true},
        {"too short", " 3# 1# 2# 3# 1#", "61", false},
        {"too long", " 3# 1# 2# 3# 1# 2# 2#", "61", false},
        {"not a number", " 3# x# 2# 3# 1# 2#", "61", false},
        {"no closing #", " 3# 1# 2# 3# 1# 2", "61", false},
        {"a card not in the pile", " 3# 1# 2# 3# 14# 2#", "61", false},
        {"a card twice", " 3# 3# 2# 3# 3# 2#", "61", false},
        {"a value that does not go with its id", " 3# 2# 1# 3# 1# 2#", "61", false},
        {"a value out of range", " 3# 0# 2#", "NG", false},
        {"an id out of range", " 3# 1# 2# 3# 1# 200#", "61", false},
        {"empty", "", "61", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a deck whose first three entries have Id 0 and Seen 5, so a failed
        // decode can be told apart and the tally checked.
        for (int i = 1; i <= 3; ++i) game.Deck[i] = {0, 0, 5};
        DeckListResult r = game.DecodeReshuffleList(c.list, c.version);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (c.ok) {
            std::set<int> ids;
            for (int i = 1; i <= 3; ++i) ids.insert(game.Deck[i].Id);
            // A successful decode puts exactly ids 1, 2 and 3 into the first three deck positions.
            EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
        } else {
            EXPECT_FALSE(r.error.empty());
            // Any failure must leave every Id at 0 and give an error text.
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(game.Deck[i].Id, 0);
        }
        // Decoding never changes the Seen tally, whether it succeeds or not.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(game.Deck[i].Seen, 5);
    }
    // And what the host writes is what the remote reads.
    game.Deck[1] = {2, 2, 0};
    game.Deck[2] = {3, 3, 0};
    game.Deck[3] = {1, 1, 0};
    // With ids the values come first, then the ids, each as NumText followed by '#'; without them
    // only the values are written.
    EXPECT_EQ(game.EncodeReshuffleList(true), " 2# 3# 1# 2# 3# 1#");
    EXPECT_EQ(game.EncodeReshuffleList(false), " 2# 3# 1#");
}

}  // namespace
}  // namespace korbo::test
