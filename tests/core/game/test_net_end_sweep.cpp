// Whole network games against a scripted peer, in each role, ended by the peer at every
// point of the game in turn: each pause, each send, each wait and each moment the table
// waits for nothing. A clean run counts the points; then the game is played again for each
// point k and the peer's connection ends at point k ("GO" and a close, or a bare close).
// After every end: the quit box once, and after the clean-up nothing more happens on the
// table (no card moves, no turn is given, no computer turn, no caption or picture changes,
// no further box, no wait), the solo records and the automatic save stay untouched, and the
// tempo is the player's own again.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/manual_clock.h"
#include "fakes/record_bytes.h"
#include "game/game.h"
#include "game/random.h"
#include "net/protocol.h"

namespace korbo::test {
namespace {

namespace fs = std::filesystem;

// How the peer's connection ends: "GO" and the close, the close alone, or (at a wait) the
// line the wait ends on with "GO" and the close behind it in the same read.
enum class Ending { GoThenClose, BareClose, AnswerThenGo };
enum class Point { Pause, Send, Wait, Box, Idle };

constexpr double kOwnTempo = 0.3;
const char* const kCleanedUp = "Select NEW from the Game Menu to start a new game.";

struct Scenario {
    const char* name;
    bool host;            // the table hosts; the peer is the remote
    int sideSize;         // pay-off piles of sideSize + 1 cards
    uint64_t seed;        // the host's shuffle (the table's, or the peer's deck)
    int lazyStalemates;   // until this many stalemates, both sides only discard
    int stalemateGoOns;   // stalemates that are continued (the host's answer)
    int games;            // games of the session: the host begins the next one after each
    const char* winners;  // who won each game of the clean run: T the table, P the peer
};

struct Run;

// The table under test: what it does after the clean-up is noted.
class SweepGame : public Game {
public:
    SweepGame(Run& run, TableView& view, Random& rnd, Clock& clock) : Game(view, rnd, clock), run_(run) {}
    void Server_Send(std::string_view message) override;
    void Computer() override;
    void SaveAuto() override;
    void EnablePic(Ctl pics, bool on) override;
    void Game_End() override;
    void Scores_Net() override;
    void STALEMATE() override;
    void RESHUFFLE() override;
    void Comp_Flip(int source, int pile) override;
    int Awaiting() const { return awaited_; }
    int WaitsRunning() const { return waitDepth_; }
    int HandshakesRunning() const { return handshakeDepth_; }
    bool inStalemate = false, inReshuffle = false;
    int stalemates = 0;
    int reshuffles = 0;  // with cards in the used pile

private:
    Run& run_;
};

class SweepView : public TableView {
public:
    explicit SweepView(Run& run) : run_(run) {}
    using Key = std::pair<Ctl, int>;
    std::map<Key, std::string> captions;
    std::map<Key, bool> visible, enabled;
    std::map<Key, Rect> rects;

    void SetCaption(Ctl c, int i, std::string_view text) override;
    std::string Caption(Ctl c, int i) const override {
        auto it = captions.find({c, i});
        return it == captions.end() ? std::string() : it->second;
    }
    void SetVisible(Ctl c, int i, bool on) override;
    bool Visible(Ctl c, int i) const override {
        auto it = visible.find({c, i});
        return it != visible.end() && it->second;
    }
    void SetEnabled(Ctl c, int i, bool on) override { enabled[{c, i}] = on; }
    bool Enabled(Ctl c, int i) const override {
        auto it = enabled.find({c, i});
        return it != enabled.end() && it->second;
    }
    Rect PictureRect(Ctl c, int i) const override {
        auto it = rects.find({c, i});
        return it == rects.end() ? Home(c, i) : it->second;
    }
    void MovePicture(Ctl c, int i, int left, int top) override {
        Rect r = PictureRect(c, i);
        r.Left = left;
        r.Top = top;
        rects[{c, i}] = r;
    }
    void DrawCard(Ctl c, int i, int cardId) override;
    void ClearPicture(Ctl c, int i) override;
    void WalkTheCard(Ctl src, int si, Ctl dst, int di) override;
    void HandSortAnimation(Ctl pics, int from, int to) override;
    void AnimationFrame() override;
    void PlayFile(std::string_view path, bool wait) override;
    int MsgBox(std::string_view text, int buttons, std::string_view title) override;
    void Pause(double seconds, bool dispatch) override;
    void DoEvents() override;

    static Rect Home(Ctl c, int i) {
        if (c == Ctl::Picture7) return {1000 + 1200 * (i - 1), 8000, 1000, 1400};
        if (c == Ctl::Picture4) return {1000 + 1200 * (i - 1), 3000, 1000, 1400};
        return {};
    }

private:
    Run& run_;
};

class SweepTransport : public Transport {
public:
    explicit SweepTransport(Run& run) : run_(run) {}
    int gameState = 0, listenState = 0;
    bool connected = false;
    std::string inbox;
    int GameElement() const;
    int State(int index) const override;
    bool Listen(int) override {
        listenState = 2;
        return true;
    }
    bool Connect(std::string_view, int) override {
        gameState = 7;
        connected = true;
        inbox += net::HelloMsg(6, 0, 1) + "\n";  // the host greets on accepting
        return true;
    }
    bool Accept(int index, long) override {
        if (index != 1) return false;
        gameState = 7;
        connected = true;
        return true;
    }
    void Close(int index) override;
    bool SendLine(int index, std::string_view text) override;
    std::string Receive(int, std::size_t maxBytes) override {
        std::string s = inbox.substr(0, maxBytes);
        inbox.erase(0, s.size());
        return s;
    }
    std::string LocalAddress(int) const override { return "127.0.0.1"; }
    int LocalPort(int) const override { return 1001; }
    void WaitForActivity() override;

private:
    Run& run_;
};

// The peer: it answers what the table sends, and when the table waits with nothing to
// take, it says what the table waits for (its own moves chosen from its cards as the
// table shows them).
struct Peer {
    std::deque<std::string> owed;
    bool myTurn = false;         // the peer's turn runs
    bool moveOut = false;        // its move is sent and not yet answered
    bool myLastIsEnd = false;    // that move was its discard or its last pay-off card
    bool myLastCard = false;
    bool tableOkOwed = false;    // the table's discard or last card waits for our "OK"
    bool tableLastCard = false;
    bool over = false;           // the game has ended (a side emptied its pay-off pile)
    bool sortedThisTurn = false;
    bool dealing = true;         // the peer as host deals at the remote's next "GS"
    void NextGame() {
        myTurn = moveOut = myLastIsEnd = myLastCard = tableOkOwed = tableLastCard = over = false;
        sortedThisTurn = false;
    }
};

struct Run {
    Scenario sc;
    Ending ending = Ending::BareClose;
    long endAt = 0;  // 0: the clean run
    const TempDir& dir;  // the program folder, written afresh for each run
    ManualClock clock;
    MtRandom rnd;
    SweepView view{*this};
    SweepTransport net{*this};
    SweepGame game{*this, view, rnd, clock};
    Peer peer;
    long points = 0;
    bool ended = false;    // the peer's connection has ended
    bool cleaned = false;  // the clean-up has run: from here on nothing may happen
    int quitBoxes = 0;
    int gamesBegun = 1;
    std::string winners;
    std::string endedIn = "the session's end";
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, std::string>> cardsAtCleanUp;
    std::string scoreBefore, playerBefore;
    int waitsAfterCleanUp = 0;
    int playerActions = 0;

    Run(const Scenario& s, Ending e, long k, const TempDir& folder) : sc(s), ending(e), endAt(k), dir(folder), rnd(s.seed) {}

    void Fault(const std::string& what) {
        if (faults.size() < 8) faults.push_back("(ended in " + endedIn + ") " + what);
    }
    void AfterCleanUp(const std::string& what) {
        if (cleaned) Fault("after the clean-up: " + what);
    }

    // --- the program folder ------------------------------------------------------------------
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        if (!f) return "(missing)";
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void WriteRecords(const std::string& path, int records) {
        std::string bytes;
        for (int r = 1; r <= records; ++r) {
            std::string rec(20, ' ');
            rec.replace(0, 5, r == 1 ? "Korbo" : "     ");
            for (int16_t v : {int16_t(10 + r), int16_t(6), int16_t(-3), int16_t(r)}) {
                rec.push_back(static_cast<char>(v & 0xff));
                rec.push_back(static_cast<char>((v >> 8) & 0xff));
            }
            bytes += rec;
        }
        if (Read(path) == bytes) return;  // as the last run left it
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ScorePath() const { return dir / "score.ran"; }
    std::string PlayerPath() const { return dir / "users/Ann.sav"; }

    // --- points --------------------------------------------------------------------------------
    void At(Point kind) {
        if (ended || !game.NetActive || !net.connected) return;
        ++points;
        if (points == endAt) EndConnection(kind);
    }
    void EndConnection(Point kind) {
        ended = true;
        static const char* const kKinds[] = {"a pause", "a send", "a wait", "a box", "no wait"};
        endedIn = kKinds[static_cast<int>(kind)];
        if (ending == Ending::AnswerThenGo && kind == Point::Wait) Speak();
        if (ending != Ending::BareClose) inbox() += "GO\n";
        net.gameState = 8;
        // Inside a pause, a box or while nothing runs, the socket's events come in as the
        // window's event loop delivers them; a send or a wait sees the closing itself.
        if (kind == Point::Send || kind == Point::Wait) return;
        const int sock = game.SockIndex;
        if (ending != Ending::BareClose) game.Winsock1_DataArrival(sock);
        game.Winsock1_Close(sock);
    }
    std::string& inbox() { return net.inbox; }

    // --- what the table does after the clean-up --------------------------------------------------
    // The places of every card, part by part.
    std::vector<std::pair<std::string, std::string>> Cards() const {
        std::vector<std::pair<std::string, std::string>> parts;
        auto put = [&](const char* name, auto const& a) {
            std::ostringstream s;
            for (auto v : a) s << v << ',';
            parts.emplace_back(name, s.str());
        };
        std::vector<int> deck, used, centre;
        for (int i = 0; i <= 104; ++i) deck.push_back(game.Deck[i].Id), used.push_back(game.UsedPile[i].Id);
        deck.push_back(game.StockTop);
        used.push_back(game.UsedCount);
        for (auto const& p : game.Center)
            for (auto const& c : p) centre.push_back(c.Id);
        for (int c : game.CenterCount) centre.push_back(c);
        put("stock", deck);
        put("used pile", used);
        put("centre piles", centre);
        put("player's places", game.PlayerSlots.cells);
        put("opponent's places", game.OppSlots.cells);
        put("player's pay-off", std::vector<int>{game.PlayerSideCount});
        put("opponent's pay-off", std::vector<int>{game.OppSideCount});
        put("player's HOLD piles", game.PlayerHold.cells);
        put("opponent's HOLD piles", game.OppHold.cells);
        put("player's HOLD counts", game.PlayerHoldCount);
        std::vector<int> info;
        for (auto const& r : game.OppHoldInfo) info.push_back(r[HoldCount]);
        put("opponent's HOLD counts", info);
        return parts;
    }
    std::string CardsMoved() const {
        const auto now = Cards();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != cardsAtCleanUp[i]) return now[i].first;
        return {};
    }
    void CleanUpSeen() {
        if (cleaned || game.NetActive) return;
        cleaned = true;
        cardsAtCleanUp = Cards();
    }

    // --- the peer ----------------------------------------------------------------------------------
    static bool ParseMove(const std::string& line, int& source, int& target) {
        if (line.size() < 3 || line.compare(0, 3, "PC ") != 0) return false;
        const auto hash = line.find('#');
        if (hash == std::string::npos) return false;
        source = std::stoi(line.substr(3, hash - 3));
        target = std::stoi(line.substr(hash + 1));
        return true;
    }
    std::string DeckList() {
        MtRandom r(sc.seed + 100 * static_cast<uint64_t>(gamesBegun - 1));
        std::vector<int> ids(104);
        for (int i = 0; i < 104; ++i) ids[i] = i + 1;
        for (int i = 103; i > 0; --i) std::swap(ids[i], ids[static_cast<int>(r.Next() * (i + 1))]);
        deckIds_ = ids;
        std::vector<long> items;
        for (int id : ids) items.push_back((id - 1) % 13 + 1);
        for (int id : ids) items.push_back(id);
        items.push_back(sc.sideSize);
        items.push_back(0);
        items.push_back(0);
        return net::NumberList(items);
    }
    // The reshuffle the peer as host orders: the table's used pile as it stands.
    std::string ReshuffleList() const {
        std::vector<long> values, ids;
        for (int j = 1; j <= game.UsedCount; ++j)
            if (game.UsedPile[j].Value != 0) {
                values.push_back(game.UsedPile[j].Value);
                ids.push_back(game.UsedPile[j].Id);
            }
        values.insert(values.end(), ids.begin(), ids.end());
        return net::NumberList(values);
    }
    bool Lazy() const { return game.stalemates < sc.lazyStalemates; }

    // A line the table sent.
    void Take(const std::string& line) {
        const bool tableHosts = sc.host;
        int s = 0, t = 0;
        if (line.rfind("IP", 0) == 0) {
            peer.owed.push_back(tableHosts ? net::HelloMsg(6, 0, 1) : net::NameMsg("Bob"));
        } else if (line.rfind("NM", 0) == 0) {
            peer.owed.push_back(tableHosts ? net::NameMsg("Bob") : net::NewGameMsg());
        } else if (line == "GS") {
            if (tableHosts) {
                peer.owed.push_back(net::NewGameMsg());
            } else if (peer.dealing) {
                peer.dealing = false;
                peer.owed.push_back(net::DeckMsg(DeckList()));
            }
        } else if (line.rfind("DK ", 0) == 0) {
            peer.owed.push_back(net::DeckReply());
        } else if (line == "DK") {
            if (!game.inReshuffle) {
                // Who begins: the higher pay-off top, the peer on a tie.
                const int top = 104 - 2 * sc.sideSize;  // the host's top; the remote's lies below it
                const int mine = (deckIds_[top - 1] - 1) % 13 + 1, theirs = (deckIds_[top - 2] - 1) % 13 + 1;
                const bool peerFirst = mine >= theirs;
                peer.NextGame();
                peer.owed.push_back(net::TurnMsg(peerFirst ? 1 : 2));
                peer.myTurn = peerFirst;
            }
        } else if (line.rfind("TR ", 0) == 0) {
            peer.NextGame();
            peer.owed.push_back(net::TurnReply());
            peer.myTurn = line.back() == '2';
        } else if (ParseMove(line, s, t)) {
            peer.owed.push_back(net::MoveEcho());
            const bool last = s == 1 && game.PlayerSideCount == 0 && t <= 3;
            if (t >= 7 && t <= 10) peer.tableOkOwed = true;
            if (last) peer.tableOkOwed = peer.tableLastCard = true;
        } else if (line == "PC") {
            // The table's echo of the peer's move.
            if (peer.moveOut) peer.owed.push_back(peer.myLastIsEnd ? net::TurnDoneMsg() : net::NextMoveMsg());
        } else if (line == "WT") {
            if (peer.moveOut) peer.moveOut = false;  // the table replayed it: the next move
            else peer.owed.push_back(net::NextMoveMsg());
        } else if (line == "OK") {
            if (peer.moveOut && peer.myLastIsEnd) {
                peer.moveOut = false;
                peer.myTurn = false;
                if (peer.myLastCard) peer.over = true;
            } else if (peer.tableOkOwed) {
                peer.tableOkOwed = false;
                peer.owed.push_back(net::TurnDoneMsg());
                if (peer.tableLastCard) peer.over = true;
                else {
                    peer.myTurn = true;
                    peer.sortedThisTurn = false;
                }
            }
            // Otherwise the host's "continue" of a stalemate: its reshuffle follows.
        }
    }

    // The peer's next move, from its cards as the table shows them.
    std::string Move() {
        const Game& g = game;
        auto pileFor = [&](int v) {
            for (int p = 1; p <= 3; ++p)
                if (g.CenterCount[p] < 12 && (v == 13 || v == g.CenterCount[p] + 1)) return p;
            return 0;
        };
        if (!peer.sortedThisTurn && g.OppSlots.Value(2) != 0 && g.OppSlots.Value(3) != 0) {
            peer.sortedThisTurn = true;
            peer.myLastIsEnd = false;
            return net::MoveMsg(2, 13);
        }
        if (!Lazy()) {
            for (int s = 1; s <= 10; ++s) {
                const int v = g.OppSlots.Value(s);
                if (v == 0 || (v == 13 && s != 1)) continue;
                if (s == 1 && g.OppSideCount < 1) continue;
                if (s >= 7 && g.OppHoldInfo[s - 6][HoldCount] < 1) continue;
                const int p = pileFor(v);
                if (p == 0) continue;
                peer.myLastCard = s == 1 && g.OppSideCount == 1;
                peer.myLastIsEnd = peer.myLastCard;
                return net::MoveMsg(s, p);
            }
        }
        int h = 0;
        for (int x = 2; x <= 6; ++x) {
            const int v = g.OppSlots.Value(x);
            if (v == 0) continue;
            if (h == 0 || (v != 13 && (g.OppSlots.Value(h) == 13 || v > g.OppSlots.Value(h)))) h = x;
        }
        int k = 1;
        for (int q = 2; q <= 4; ++q)
            if (g.OppHoldInfo[q][HoldCount] < g.OppHoldInfo[k][HoldCount]) k = q;
        if (h == 0) return {};
        peer.myLastIsEnd = true;
        peer.myLastCard = false;
        return net::MoveMsg(h, k + 6);
    }

    // The table waits and nothing is there: what the peer says now.
    void Speak() {
        if (!peer.owed.empty()) {
            for (const auto& l : peer.owed) inbox() += l + "\n";
            peer.owed.clear();
            return;
        }
        if (game.inStalemate && !sc.host && game.Awaiting() != msg::DK) {
            // The host's answer to the stalemate: go on, or nothing (the game stays stopped).
            if (game.stalemates <= sc.stalemateGoOns) {
                inbox() += net::TurnDoneMsg() + "\n";
                return;
            }
        }
        if (game.inReshuffle && !sc.host && game.Awaiting() == msg::DK) {
            inbox() += net::DeckMsg(ReshuffleList()) + "\n";
            return;
        }
        if (peer.myTurn && !peer.moveOut && game.Awaiting() == msg::PC && !peer.over) {
            const std::string m = Move();
            if (m.empty()) {
                Fault("the peer has no move");
            } else {
                peer.moveOut = true;
                inbox() += m + "\n";
                return;
            }
        }
        // The game is over: the peer as host begins the next one of the session.
        if (peer.over && !sc.host && gamesBegun < sc.games && game.Awaiting() == msg::GS) {
            ++gamesBegun;
            peer.dealing = true;
            inbox() += net::NewGameMsg() + "\n";
            return;
        }
        // Nothing to say: the session is over (or the script is lost); the peer leaves.
        if (!peer.over && game.TurnAbort != 1 && !game.inStalemate) Fault("the peer was left waiting");
        SessionEnd();
    }
    void SessionEnd() {
        if (ended) return;
        ended = true;
        inbox() += "GO\n";
        net.gameState = 8;
    }

    // --- the table's player ---------------------------------------------------------------------
    void Drag(int slot, Ctl onto, int index) {
        view.rects.clear();
        const Rect from = view.PictureRect(Ctl::Picture7, slot), to = view.PictureRect(onto, index);
        game.Picture7_MouseDown(slot, btn::Left, 0, 300, 400);
        game.Picture7_MouseMove(slot, btn::Left, 0, 300 + (to.Left - from.Left), 400 + (to.Top - from.Top));
        game.Picture7_MouseUp(slot, btn::Left, 0, 300, 400);
    }
    void PlayerAction() {
        ++playerActions;
        Game& g = game;
        if (!sortedThisTurn_ && g.PlayerSlots.Value(2) != 0 && g.PlayerSlots.Value(3) != 0) {
            sortedThisTurn_ = true;
            Drag(2, Ctl::Picture7, 3);
            return;
        }
        if (!Lazy()) {
            for (int place = 1; place <= 10; ++place) {
                const int v = g.PlayerSlots.Value(place);
                if (v == 0 || (v == 13 && place != 1)) continue;
                int pile = 0;
                for (int p = 1; p <= 3 && !pile; ++p)
                    if (g.CenterCount[p] < 12 && (v == 13 || v == g.CenterCount[p] + 1)) pile = p;
                if (!pile) continue;
                if (v == 13) {
                    Drag(place, Ctl::Picture4, pile);
                } else {
                    view.rects.clear();
                    g.Picture7_DblClick(place);
                }
                return;
            }
        }
        int h = 0;
        for (int x = 2; x <= 6; ++x) {
            const int v = g.PlayerSlots.Value(x);
            if (v == 0) continue;
            if (h == 0 || (v != 13 && (g.PlayerSlots.Value(h) == 13 || v > g.PlayerSlots.Value(h)))) h = x;
        }
        int k = 1;
        auto size = [&](int q) { return g.PlayerHoldCount[q] + (g.PlayerSlots.Value(q + 6) != 0 ? 1 : 0); };
        for (int q = 2; q <= 4; ++q)
            if (size(q) < size(k)) k = q;
        sortedThisTurn_ = false;
        if (h) Drag(h, Ctl::Picture7, k + 6);
    }

    // --- the whole run ----------------------------------------------------------------------------------
    void Play() {
        fs::create_directories(dir / "users");
        fs::create_directories(dir / "Sounds");
        fs::remove(dir / "games.sav");
        WriteRecords(ScorePath(), 15);
        WriteRecords(PlayerPath(), 18);
        scoreBefore = Read(ScorePath());
        playerBefore = Read(PlayerPath());
        game.SetTransport(&net);
        game.BaseDir = dir.path();
        game.PlayerName = "Ann";
        game.PlayerNames = {"", "Ann"};
        game.PlayerCount = 1;
        game.PlayerChosen = true;
        game.SoundLevel = 0;
        for (int i = 1; i <= 15; ++i) game.Sounds[i] = dir / ("Sounds/s" + std::to_string(i) + ".wav");
        game.TempoDelay = kOwnTempo;
        game.AutoSave = true;
        game.SideSize = static_cast<int16_t>(sc.sideSize);
        game.CardWidth = 1000;
        game.CardHeight = 1400;
        game.CardGap = 500;
        game.OppName = "Korbo";

        PlayersDialogResult c;
        c.connect = c.nameApplied = true;
        c.playerName = "Ann";
        c.role = sc.host ? 1 : 0;
        c.hostAddress = "127.0.0.1";
        c.port = 1001;
        game.StartNetworkGame(c);
        for (int guard = 0; guard < 20000 && game.NetActive; ++guard) {
            if (game.Turn == TurnPlayer && game.PlayerSideCount > 0 && game.OppSideCount > 0) {
                At(Point::Idle);
                if (!game.NetActive) break;
                if (game.Turn == TurnPlayer) PlayerAction();
                continue;
            }
            // Nothing left to play: the game is over or stopped, or the table waits for
            // nothing it could get. The peer leaves, as at the end of a session.
            At(Point::Idle);
            if (!game.NetActive) break;
            if (peer.over && sc.host && gamesBegun < sc.games) {
                ++gamesBegun;
                game.NewGame_Click();
                continue;
            }
            if (peer.over && !sc.host && game.Turn == TurnNobody && view.Visible(Ctl::Command2, 0)) {
                game.Command2_Click();  // NEW joins the host's next game
                continue;
            }
            if (!peer.over && game.TurnAbort != 1) Fault("the table stopped in the middle of the game");
            SessionEnd();
            game.Winsock1_Close(game.SockIndex);
        }
        if (game.NetActive) Fault("the game did not end");
        Check();
    }
    void Check() {
        if (quitBoxes != 1) Fault("the quit box was shown " + std::to_string(quitBoxes) + " times");
        if (!cleaned) Fault("no clean-up");
        if (cleaned && !CardsMoved().empty()) Fault("cards moved after the clean-up: " + CardsMoved());
        if (game.Turn != TurnNobody) Fault("a turn after the end: Turn " + std::to_string(game.Turn));
        for (int i = 1; i <= 10; ++i)
            if (view.Enabled(Ctl::Picture7, i)) Fault("a player card is enabled after the end");
        if (game.TempoDelay != kOwnTempo) Fault("the tempo is " + std::to_string(game.TempoDelay));
        if (!game.AutoSave) Fault("the automatic save is not the player's again");
        if (Read(ScorePath()) != scoreBefore) Fault("score.ran changed");
        if (Read(PlayerPath()) != playerBefore) Fault("the player's file changed");
        if (fs::exists(dir / "games.sav")) Fault("the abandoned table was saved");
        if (game.WaitsRunning() != 0 || game.HandshakesRunning() != 0) Fault("a wait is still running");
        if (waitsAfterCleanUp > 0) Fault("a wait for the gone peer after the clean-up");
    }

private:
    bool sortedThisTurn_ = false;
    std::vector<int> deckIds_;
};

// --- the fakes' wiring -------------------------------------------------------------------------

void SweepGame::Server_Send(std::string_view message) {
    run_.At(Point::Send);
    Game::Server_Send(message);
}
void SweepGame::Computer() {
    run_.Fault("the computer's turn ran in a network game");
    Game::Computer();
}
void SweepGame::SaveAuto() {
    run_.AfterCleanUp("an automatic save");
    Game::SaveAuto();
}
void SweepGame::EnablePic(Ctl pics, bool on) {
    if (pics == Ctl::Picture7 && on) run_.AfterCleanUp("the player's cards enabled");
    Game::EnablePic(pics, on);
}
void SweepGame::Game_End() {
    run_.AfterCleanUp("the end of a game");
    if (PlayerSideCount == 0) run_.winners += 'T';
    if (OppSideCount == 0) run_.winners += 'P';
    Game::Game_End();
}
void SweepGame::Scores_Net() {
    run_.AfterCleanUp("a network score written");
    Game::Scores_Net();
}
void SweepGame::STALEMATE() {
    run_.AfterCleanUp("a stalemate");
    ++stalemates;
    inStalemate = true;
    Game::STALEMATE();
    inStalemate = false;
}
void SweepGame::RESHUFFLE() {
    run_.AfterCleanUp("a reshuffle");
    inReshuffle = true;
    if (UsedCount > 0) ++reshuffles;
    Game::RESHUFFLE();
    inReshuffle = false;
}
void SweepGame::Comp_Flip(int source, int pile) {
    run_.AfterCleanUp("a card of the opponent played");
    Game::Comp_Flip(source, pile);
}

void SweepView::SetCaption(Ctl c, int i, std::string_view text) {
    if (run_.cleaned && Caption(c, i) != text)
        run_.AfterCleanUp(std::string("caption ") + CtlName(c) + "(" + std::to_string(i) + ") = " + std::string(text));
    captions[{c, i}] = std::string(text);
    if (c == Ctl::Label9 && i == 2 && text == kCleanedUp) run_.CleanUpSeen();
}
void SweepView::SetVisible(Ctl c, int i, bool on) {
    if (run_.cleaned && Visible(c, i) != on && c != Ctl::ImgTurn1 && c != Ctl::ImgTurn2)
        run_.AfterCleanUp(std::string("visible ") + CtlName(c) + "(" + std::to_string(i) + ")");
    visible[{c, i}] = on;
}
void SweepView::DrawCard(Ctl c, int i, int) { run_.AfterCleanUp(std::string("a card drawn in ") + CtlName(c)); }
void SweepView::ClearPicture(Ctl c, int i) {
    (void)i;
    run_.AfterCleanUp(std::string("a picture cleared in ") + CtlName(c));
}
void SweepView::WalkTheCard(Ctl, int, Ctl dst, int) {
    run_.AfterCleanUp(std::string("a card walked to ") + CtlName(dst));
    // The table's walk lets the window's events in unless the game is busy.
    if (!run_.game.Busy) run_.At(Point::Pause);
}
void SweepView::HandSortAnimation(Ctl, int, int) { run_.AfterCleanUp("a hand sorted"); }
void SweepView::AnimationFrame() { run_.At(Point::Pause); }
void SweepView::PlayFile(std::string_view, bool wait) {
    if (wait) run_.At(Point::Pause);
}
int SweepView::MsgBox(std::string_view text, int, std::string_view title) {
    const std::string t(text);
    if (t.ends_with(" quit the game.") || t == "Dealer has terminated game.") {
        ++run_.quitBoxes;
        return mb::IDOK;
    }
    if (title == "Save Game") return mb::IDNo;
    run_.AfterCleanUp("a box: " + t);
    // Between the end and the clean-up only a box of the line that came before the end.
    const bool answer = t.find("has joined the game.") != std::string::npos;
    if (run_.ended && !run_.cleaned && !answer) run_.Fault("a box between the end and the clean-up: " + t);
    run_.At(Point::Box);
    if (title == "Stalemate") return run_.game.stalemates <= run_.sc.stalemateGoOns ? mb::IDYes : mb::IDNo;
    if (t.find("has joined the game.") == std::string::npos) run_.Fault("an unexpected box: " + t);
    return mb::IDOK;
}
void SweepView::Pause(double, bool dispatch) {
    if (dispatch) run_.At(Point::Pause);
}
void SweepView::DoEvents() { run_.At(Point::Pause); }

int SweepTransport::GameElement() const { return run_.sc.host ? 1 : 0; }
int SweepTransport::State(int index) const {
    if (index == GameElement()) return gameState;
    if (index == 0 && run_.sc.host) return listenState;
    return 0;
}
void SweepTransport::Close(int index) {
    if (index == GameElement()) gameState = 0;
    else if (index == 0) listenState = 0;
}
bool SweepTransport::SendLine(int index, std::string_view text) {
    if (index != GameElement() || gameState != 7) return false;
    if (!run_.ended) run_.Take(std::string(text));
    return true;
}
void SweepTransport::WaitForActivity() {
    if (run_.cleaned) {
        ++run_.waitsAfterCleanUp;
        return;
    }
    if (run_.sc.host && !connected) {
        run_.game.Winsock1_ConnectionRequest(0, 1);
        return;
    }
    run_.At(Point::Wait);
    if (gameState != 7) return;
    run_.Speak();
}

struct Result {
    long points = 0;
    std::vector<std::string> faults;
    std::string winners;  // what the games went through
    int reshuffles = 0, stalemates = 0;
};

Result PlayOnce(const Scenario& sc, Ending e, long endAt, const TempDir& folder) {
    Run run(sc, e, endAt, folder);
    run.Play();
    const SweepGame& g = run.game;
    return {run.points, run.faults, run.winners, g.reshuffles, g.stalemates};
}

// Games of ten-card pay-off piles that each side wins in each role, every one with a
// reshuffle of the used pile, two of them followed by the host's next game of the session
// (New on the host, NEW on the remote); and games whose players only discard until the
// second stalemate, the first continued (the cards in play reshuffled and dealt anew), the
// second not.
const Scenario kScenarios[] = {
    {"host, the table wins", true, 9, 16, 0, 0, 1, "T"},
    {"host, the peer wins, then a new game", true, 9, 18, 0, 0, 2, "PT"},
    {"remote, the table wins, then a new game", false, 9, 18, 0, 0, 2, "TT"},
    {"remote, the peer wins", false, 9, 24, 0, 0, 1, "P"},
    {"host, stalemates", true, 25, 3, 2, 1, 1, ""},
    {"remote, stalemates", false, 25, 3, 2, 1, 1, ""},
};

struct SweepCase {
    Scenario sc;
    Ending ending;
};
const char* EndingName(Ending e) {
    return e == Ending::GoThenClose ? "go" : e == Ending::BareClose ? "close" : "answer_and_go";
}
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.sc.name << ", " << EndingName(c.ending); }

class NetEndSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(NetEndSweep, NothingHappensOnTheTableAfterTheConnectionEnds) {
    const SweepCase& c = GetParam();
    const TempDir folder;
    const Result clean = PlayOnce(c.sc, c.ending, 0, folder);
    ASSERT_TRUE(clean.faults.empty()) << "the clean run: " << clean.faults.front();
    // The clean run went the way the scenario is for.
    ASSERT_GT(clean.points, 500);
    EXPECT_EQ(clean.winners, c.sc.winners);
    EXPECT_GE(clean.reshuffles, 1);
    EXPECT_EQ(clean.stalemates, c.sc.lazyStalemates);
    std::vector<std::string> failed;
    long failures = 0;
    for (long k = 1; k <= clean.points; ++k) {
        const Result r = PlayOnce(c.sc, c.ending, k, folder);
        if (r.faults.empty()) continue;
        ++failures;
        if (failed.size() < 12) failed.push_back("point " + std::to_string(k) + ": " + r.faults.front());
    }
    std::string shown;
    for (const auto& f : failed) shown += "\n  " + f;
    EXPECT_EQ(failures, 0) << failures << " of " << clean.points << " points failed:" << shown;
}

std::vector<SweepCase> Cases() {
    std::vector<SweepCase> out;
    for (const auto& s : kScenarios)
        for (Ending e : {Ending::GoThenClose, Ending::BareClose, Ending::AnswerThenGo}) out.push_back({s, e});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Games, NetEndSweep, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                             std::string n = std::string(i.param.sc.name) + "_" + EndingName(i.param.ending);
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace korbo::test
