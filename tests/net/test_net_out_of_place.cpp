// Lines a peer sends where no exchange of this table asked for them, over loopback TCP
// against a scripted peer: a greeting after the greeting, a bare "RC" for a saved game the
// host never sent, a saved game in place of a reshuffle's order. And the turn arrows once a
// network game is over.
#include <QtTest>

#include <optional>

#include "game/recover_list.h"
#include "net_table.h"

using namespace korbo;
using namespace korbo::test;

namespace {

constexpr int kTimeout = 10000;

bool Logged(const NetTable& t, const std::string& line) {
    return std::find(t.view.log.begin(), t.view.log.end(), line) != t.view.log.end();
}

int BoxCount(const NetTable& t, const std::string& text) {
    int n = 0;
    for (const auto& b : t.view.boxes) n += b.text.find(text) != std::string::npos;
    return n;
}

// A host's table of a fresh deal in its player's turn, as a list for the remote.
std::string SentGame(uint64_t seed) {
    TableView silent;
    ManualClock clock;
    MtRandom rnd(seed);
    Game g(silent, rnd, clock);
    g.ClearBoard();
    g.BuildDeck();
    g.ShuffleDeck();
    g.DealCards();
    g.Turn = TurnPlayer;
    return EncodeRecoverList(g, "60");
}

}  // namespace

class NetOutOfPlaceTest : public QObject {
    Q_OBJECT
private slots:
    void GreetingAfterTheGreeting_data();
    void GreetingAfterTheGreeting();
    void ResumeThatNoTransferAskedFor_data();
    void ResumeThatNoTransferAskedFor();
    void SavedGameInPlaceOfTheReshuffledStock_data();
    void SavedGameInPlaceOfTheReshuffledStock();
    void NoTurnArrowAfterTheNetworkGame_data();
    void NoTurnArrowAfterTheNetworkGame();
};

// A greeting ("IP" with or without a version, or "NM") on a connection that was greeted
// already, while the table waits for the peer's move: it is refused, as a new game or a
// first turn there is, instead of being answered as a new caller's. The peer's "GO" behind
// it never comes into play. A host's wait ends on the remote's answer to the first turn,
// and a "GO" in the same read would be acted on at once, ahead of the greeting: the scripted
// remote leaves only when the host answers the greeting.
void NetOutOfPlaceTest::GreetingAfterTheGreeting_data() {
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("line");
    QTest::newRow("on the remote, IP with a version") << false << QString::fromStdString(net::HelloMsg(6, 0, 1));
    QTest::newRow("on the remote, IP without a version") << false << QString::fromStdString(net::HelloWithoutVersion());
    QTest::newRow("on the remote, NM") << false << "NM Carl";
    QTest::newRow("on the host, IP") << true << QString::fromStdString(net::HelloMsg(6, 0, 1));
    QTest::newRow("on the host, NM") << true << "NM Carl";
}

void NetOutOfPlaceTest::GreetingAfterTheGreeting() {
    QFETCH(bool, host);
    QFETCH(QString, line);
    const std::string greeting = line.toStdString();
    NetTable t;
    std::optional<HostPeer> dealer;
    Peer remote;
    QTcpSocket socket;
    if (host) {
        // "IP" is answered with the name, "NM" with a new game.
        const std::string answer = greeting.rfind("IP", 0) == 0 ? "NM" : "GS";
        HostForRemote(t, remote, socket, {net::TurnReply(), greeting}, {{answer, {net::QuitMsg()}}});
    } else {
        // The host begins; the table waits for its first move.
        dealer.emplace(DeckList({}), 1, std::deque<Step>{{"TR", {greeting, net::QuitMsg()}}});
        t.Join(dealer->Port());
    }
    Peer& peer = host ? remote : *dealer;
    const std::size_t greeted = 4;  // IP, NM, GS and DK from the table
    QVERIFY(!t.game.NetActive);
    QVERIFY(t.Boxed("cannot follow"));
    QVERIFY(t.Boxed("A greeting came on a connection that was greeted already."));
    QVERIFY(!t.Boxed("quit the game.") && !t.Boxed("Dealer has terminated game."));
    QCOMPARE(BoxCount(t, "has joined the game."), host ? 1 : 0);
    QVERIFY(!t.Boxed("Only House Rules are in effect."));
    QVERIFY(!Logged(t, "Caption Label9(1)=HOST began a NEW GAME!\r\n"));
    // Nothing answered the greeting: the peer got "GO" and no greeting, name or new game.
    QTRY_VERIFY_WITH_TIMEOUT(!peer.received.empty() && peer.received.back() == "GO", kTimeout);
    QCOMPARE(Joined(peer.After(greeted)), QString(host ? "TR  2|GO" : "TR|GO"));
}

// A bare "RC" from the remote that no transfer of the host asked for, in the host player's
// turn (no wait runs) or while the host waits for the remote's move: refused, before it
// tells the turn and changes the refill flags as a resumed game's would.
void NetOutOfPlaceTest::ResumeThatNoTransferAskedFor_data() {
    QTest::addColumn<bool>("hostsTurn");
    QTest::newRow("the host player's turn") << true;
    QTest::newRow("the remote's turn") << false;
}

void NetOutOfPlaceTest::ResumeThatNoTransferAskedFor() {
    QFETCH(bool, hostsTurn);
    NetTable t;
    Peer remote;
    QTcpSocket socket;
    if (hostsTurn) {
        // Sent once the player's turn has begun, so that it arrives while no wait runs.
        bool sent = false;
        t.view.onDispatch = [&] {
            if (!sent && t.view.Caption(Ctl::Label9, 2).find("YOU go first") != std::string::npos) {
                sent = true;
                remote.SendLine("RC");
                remote.SendLine(net::QuitMsg());
                socket.flush();
            }
        };
        HostForRemote(t, remote, socket, {net::TurnReply()}, {}, kHostBegins);
    } else {
        // The remote leaves only once the host took the "RC" as a Resume: a "GO" in the read
        // that ended the host's wait would be acted on ahead of it.
        // The host's wait blocks in the event loop, where a timer looks.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &look, [&] {
            if (t.view.Caption(Ctl::Label9, 1).find("NOT your turn") == std::string::npos) return;
            look.stop();
            remote.SendLine(net::QuitMsg());
            socket.flush();
        });
        look.start(1);
        HostForRemote(t, remote, socket, {net::TurnReply(), "RC"});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!t.game.NetActive, kTimeout);
    QVERIFY(t.Boxed("cannot follow"));
    QVERIFY(t.Boxed("A saved game was resumed that this table did not send."));
    QVERIFY(!t.Boxed("Bob quit the game."));
    QVERIFY(!Logged(t, "Caption Label9(1)=It's still your turn.\r\n"));
    QVERIFY(!Logged(t, "Caption Label9(1)=It's NOT your turn.\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!remote.received.empty() && remote.received.back() == "GO", kTimeout);
}

// The remote discards; the refill of the host's hand that follows reshuffles, its stock
// used up, or comes to a stalemate that the host continues, whose recovery reshuffles. While
// that reshuffle waits for the host's order, the host sends a saved game instead. The table
// takes the game and the reshuffle ends there: the sent game stands on the table as it came,
// its stock whole, with the Resume button, and nothing is dealt or given up on it.
void NetOutOfPlaceTest::SavedGameInPlaceOfTheReshuffledStock_data() {
    QTest::addColumn<bool>("stalemate");
    QTest::newRow("the refill's reshuffle") << false;
    QTest::newRow("the reshuffle of a stalemate's recovery") << true;
}

void NetOutOfPlaceTest::SavedGameInPlaceOfTheReshuffledStock() {
    QFETCH(bool, stalemate);
    NetTable t;
    // At a stalemate the host's "OK" that continues it follows the answer to the turn.
    std::vector<std::string> answer{"OK"};
    if (stalemate) answer.push_back("OK");
    HostPeer dealer(DeckList({}), 2, {{"PC  2# 7", {net::MoveEcho()}}, {"OK", answer}});
    t.Join(dealer.Port());
    QVERIFY(t.game.NetActive);
    QCOMPARE(t.game.Turn, int16_t{TurnPlayer});
    Game& g = t.game;
    if (stalemate) {
        // The stock and the host's hand lie on the host's HOLD piles: nothing is left to deal.
        std::vector<CardRec> spare;
        for (int i = 1; i <= g.StockTop; ++i) {
            spare.push_back({g.Deck[i].Id, g.Deck[i].Value});
            g.Deck[i].Id = g.Deck[i].Value = 0;
        }
        for (int h = 2; h <= 6; ++h) {
            spare.push_back(g.OppSlots.Get(h));
            g.OppSlots.Clear(h);
        }
        for (std::size_t i = 0; i < spare.size(); ++i) {
            const int k = static_cast<int>(i % 4) + 1;
            g.OppHold.Set(k, ++g.OppHoldInfo[k][HoldCount], spare[i]);
            g.OppSlots.Set(k + 6, spare[i]);
        }
        g.HandCount = 0;
    } else {
        // Every card of the stock is on the used pile.
        for (int i = 1; i <= g.StockTop; ++i) {
            g.UsedPile[++g.UsedCount] = {g.Deck[i].Id, g.Deck[i].Value};
            g.Deck[i].Id = g.Deck[i].Value = 0;
        }
    }
    g.StockTop = 0;
    g.SkipCompDeal = 0;  // the host's hand is refilled, as in every turn after the first
    QCOMPARE(CheckPartition(g), std::string());

    const std::string list = SentGame(31);
    TableState expected = g;
    QVERIFY(DecodeRecoverList(list, "60", expected).ok);
    QVERIFY(expected.StockTop > 0);
    bool sent = false;
    t.view.onDispatch = [&] {
        if (!sent && t.view.Caption(Ctl::Label9, 0) == "Bob Reshuffled") {
            sent = true;
            dealer.SendLine(net::RecoverMsg(list));
            dealer.socket->flush();
        }
    };
    // A fail-safe: a table that played on would wait for the host's move for ever.
    QTimer::singleShot(kTimeout, &dealer, [&] { dealer.socket->disconnectFromHost(); });
    t.LayOutPlaces();
    t.Drag(2, Ctl::Picture7, 7);

    QVERIFY(sent);
    QCOMPARE(stalemate, Logged(t, "Caption Label9(1)=CLEARING Center"));
    QVERIFY(t.game.NetActive);
    QCOMPARE(g.RecoverMode, 1);
    QVERIFY(t.view.Visible(Ctl::Command2, 0));
    QCOMPARE(t.view.Caption(Ctl::Command2, 0), std::string("Resume"));
    QVERIFY(!t.Boxed("Dealer Error") && !t.Boxed("can't redeal"));
    QCOMPARE(t.view.Caption(Ctl::Label9, 0), std::string());
    // The sent game as it came: nothing dealt, reshuffled or emptied on it.
    QCOMPARE(g.Turn, int16_t{TurnOpponent});
    QCOMPARE(g.StockTop, expected.StockTop);
    QCOMPARE(g.UsedCount, expected.UsedCount);
    for (int i = 1; i <= 104; ++i) {
        QCOMPARE(g.Deck[i].Id, expected.Deck[i].Id);
        QVERIFY(g.UsedPile[i] == expected.UsedPile[i]);
    }
    QVERIFY(g.PlayerSlots.cells == expected.PlayerSlots.cells);
    QVERIFY(g.OppSlots.cells == expected.OppSlots.cells);
    QCOMPARE(CheckPartition(g), std::string());
    QCOMPARE(Joined(dealer.After(5)), QString("PC  2# 7|OK"));  // no "DK" for an order never read
}

// However the network game ends, no turn arrow stays on the table after the clean-up.
void NetOutOfPlaceTest::NoTurnArrowAfterTheNetworkGame_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the host quits in its own turn") << "quit";
    QTest::newRow("the host hangs up in the player's turn") << "close";
    QTest::newRow("the player ends it from the menu") << "menu";
}

void NetOutOfPlaceTest::NoTurnArrowAfterTheNetworkGame() {
    QFETCH(QString, how);
    NetTable t;
    const bool hostBegins = how == "quit";
    std::deque<Step> after;
    if (hostBegins) after.push_back({"TR", {net::QuitMsg()}});
    HostPeer dealer(DeckList({}), hostBegins ? 1 : 2, after);
    bool shown = false;  // the arrow of the turn was up while the game ran
    t.view.onDispatch = [&] {
        if (t.game.NetActive) shown = shown || t.view.Visible(hostBegins ? Ctl::ImgTurn1 : Ctl::ImgTurn2, 0);
    };
    t.Join(dealer.Port());
    if (how == "close") {
        QVERIFY(t.game.NetActive);
        QTRY_VERIFY_WITH_TIMEOUT(!dealer.received.empty() && dealer.received.back() == net::TurnReply(), kTimeout);
        dealer.socket->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(!t.game.NetActive, kTimeout);
    } else if (how == "menu") {
        QVERIFY(t.game.NetActive);
        t.view.answers = {mb::IDYes, mb::IDNo};  // end it; no save
        t.game.Players_Click();
    }
    QVERIFY(shown);
    QVERIFY(!t.game.NetActive);
    QVERIFY(!t.view.Visible(Ctl::ImgTurn1, 0));
    QVERIFY(!t.view.Visible(Ctl::ImgTurn2, 0));
    QCOMPARE(t.game.Turn, int16_t{TurnNobody});
}

QTEST_GUILESS_MAIN(NetOutOfPlaceTest)
#include "test_net_out_of_place.moc"
