// New game, building and shuffling the deck, the deal, its announcements and the refills.
#include <string>

#include "game.h"
#include "korbogl.h"
#include "records/text_number.h"

namespace korbo {

using records::NumText;

// Pauses for the given number of seconds through the clock while the window keeps drawing; the
// deal and the refills pace their card walks with it.
void Game::Delay(double seconds) { korbogl::Delay(view_, clock_, Busy, seconds); }

void Game::PlayResource(int id) {
    // A sound level of 2 plays nothing; any other level plays the clip.
    if (SoundLevel != 2) view_.PlayResource(id);
}

// Kind 4, 0 and any value not listed play no sound, and every call in this file passes 0, so the
// deal's pictures draw silently.
void Game::DrawPilePicture(Ctl pics, int element, int cardId, int kind) {
    view_.SetVisible(pics, element, true);
    view_.DrawCard(pics, element, cardId);
    // A drawing that failed has been reported; it makes no sound.
    if (view_.DrawingFailed()) return;
    switch (kind) {
        case 1: PlayResource(SndKind1); break;
        case 2: PlayResource(SndKind2); break;
        case 3: PlayResource(SndKind3); break;
        case 5: PlayResource(SndKind5); break;
        default: break;
    }
}

void Game::NewGame_Click() {
    // In a solo game the New command is refused while the computer is still moving.
    if (!NetActive && Turn == TurnOpponent) {
        MsgText = "At least let me finish my turn first!";
        view_.MsgBox(MsgText, mb::OKOnly, "Korbo:");
        return;
    }
    // A new game of a network session keeps the player's automatic save held for its end.
    if (AutoSaveTurn != kAutoSaveOffForNetGame) AutoSaveTurn = 0;
    // The mark is taken before the send so that a network game that ends inside the send or the
    // wait is noticed afterwards.
    const NetGameMark game = NetGameNow();
    if (game.net) {
        EnablePic(Ctl::Picture7, false);
        view_.EnableMenu(Menu::New, false);
        Server_Send("GS");
        if (NetGameEnded(game)) return;
        view_.SetCaption(Ctl::Label9, 0, "WAITING for Opponent");
        // Awaited is false when the wait ended on the peer's quit or the end of the network game,
        // and the handler then stops.
        if (!Awaited(msg::GS, OnNewGame::Wait)) return;
        view_.SetCaption(Ctl::Label9, 0, "");
        view_.EnableMenu(Menu::Recover, true);
        view_.EnableMenu(Menu::New, true);
    }
    PlayResource(SndNewGame);
    HelpUsed = false;
    AwaitingPlayer = false;
    // Only a solo game clears the board here; a network game clears it in SetUp. The welcome shows
    // only when an earlier deal already stood on the table.
    if (!NetActive) {
        ClearBoard();
        if (TableDealt) ShowWelcome();
    }
    TableDealt = true;
    SetUp();
    // A network game that ended during the deal leaves nothing to show.
    if (NetGameEnded(game)) return;
    GoDeal();
}

void Game::Command2_Click() {
    view_.SetVisible(Ctl::Command2, 0, false);
    if (!NetActive) {
        NewGame_Click();
        return;
    }
    // The host deals at once; the other role first answers the pending GS or RC message with the
    // same type.
    if (NetRole == 1) {
        GoDeal();
        return;
    }
    const NetGameMark game = NetGameNow();
    if (NetMsgType == msg::GS) Server_Send("GS");
    else if (NetMsgType == msg::RC) Server_Send("RC");
    if (NetGameEnded(game)) return;
    // Marks the exchange under way as complete, so a running wait can end.
    ReplyArrived = true;
    if (RecoverMode == 1) {
        // A transferred game has just been loaded: carry on where it stood.
        RecoverMode = 0;
        // A turn that the saved game cut short (at a stalemate) stops nothing of it.
        TurnAbort = 0;
        NetPrevMsgType = msg::RS;
        StackCurrent();
        Redraw();
        if (Turn == TurnPlayer) {
            view_.SetCaption(Ctl::Label9, 1, std::string(CRLF) + "     It's still your turn.");
            SkipPlayerDeal = 1;
            SkipCompDeal = 0;
            view_.SetVisible(Ctl::ImgTurn2, 0, true);
            view_.SetVisible(Ctl::ImgTurn1, 0, false);
        } else {
            view_.SetCaption(Ctl::Label9, 1, std::string(CRLF) + "     It's NOT your turn.");
            SkipCompDeal = 1;
            SkipPlayerDeal = 0;
            view_.SetVisible(Ctl::ImgTurn1, 0, true);
            view_.SetVisible(Ctl::ImgTurn2, 0, false);
            Opponent();
        }
        return;
    }
    SetUp();
    if (NetGameEnded(game)) return;
    GoDeal();
}

void Game::BuildDeck() {
    // Two decks of 52: values cycle 1..13 by index, so id 14 has value 1 and id 26 has value 13.
    for (int i = 1; i <= 104; ++i) {
        Deck[i].Id = static_cast<int16_t>(i);
        Deck[i].Value = static_cast<int16_t>(((i - 1) % 13) + 1);
    }
    // Card styles from 6 up take each card's value from the card library; a library value outside
    // 1..13 keeps the cycled one.
    if (CardStyle >= 6) {
        for (int i = 1; i <= 104; ++i) {
            int v = view_.CardLibraryValue(i);
            if (v >= 1 && v <= 13) Deck[i].Value = static_cast<int16_t>(v);
        }
    }
}

void Game::ShuffleDeck() {
    // Only Id and Value change places; each Seen tally stays with its card's index.
    auto swap = [&](int i, int j) {
        std::swap(Deck[i].Id, Deck[j].Id);
        std::swap(Deck[i].Value, Deck[j].Value);
    };
    auto pick = [&](int n, int base) {
        // With Next() at 0.5, n 52 and base 52, j is 26 + 1 + 52 = 79, inside the second half
        // 53..104.
        int j = static_cast<int>(rnd_.Next() * n) + 1 + base;
        return j > base + n ? base + n : j;  // a generator that returned 1.0 stays in range
    };
    // Ten passes swap each place with a random place. With ShuffleApart each half is shuffled on
    // its own, so cards never cross between indices 1..52 and 53..104.
    if (!ShuffleApart) {
        for (int pass = 0; pass < 10; ++pass)
            for (int i = 1; i <= 104; ++i) swap(i, pick(104, 0));
    } else {
        for (int pass = 0; pass < 10; ++pass)
            for (int i = 1; i <= 52; ++i) swap(i, pick(52, 0));
        for (int pass = 0; pass < 10; ++pass)
            for (int i = 53; i <= 104; ++i) swap(i, pick(52, 52));
    }
}

void Game::DealCards() {
    // The remote takes the second card of each pair for its own side and the host the first, so
    // both tables hold the same deal with the sides exchanged.
    const bool remote = NetActive && NetRole == 0;
    const int side = SideSize;
    auto take = [&](int pos) {
        CardRec c{Deck[pos].Id, Deck[pos].Value};
        Deck[pos].Id = 0;
        Deck[pos].Value = 0;
        return c;
    };
    // Takes side+1 pairs from the top. With SideSize 20, CurIndex runs 104, 102, …, 64 (21 pairs,
    // cards 104..63); the last card of each side becomes pay-off place 1.
    for (CurIndex = 104; CurIndex >= 104 - 2 * side; CurIndex -= 2) {
        ++PlayerSideCount;
        ++OppSideCount;
        CardRec a = take(CurIndex), b = take(CurIndex - 1);
        PlayerSide.Set(PlayerSideCount, remote ? b : a);
        OppSide.Set(OppSideCount, remote ? a : b);
    }
    PlayerSlots.Set(1, PlayerSide.Get(PlayerSideCount));
    OppSlots.Set(1, OppSide.Get(OppSideCount));
    DealCounter = 2;
    // Five more pairs fill hand places 2..6. With SideSize 20 these are cards 62..53, leaving
    // StockTop at 52.
    for (CurIndex = 102 - 2 * side; CurIndex >= 94 - 2 * side; CurIndex -= 2) {
        CardRec a = take(CurIndex), b = take(CurIndex - 1);
        PlayerSlots.Set(DealCounter, remote ? b : a);
        OppSlots.Set(DealCounter, remote ? a : b);
        ++DealCounter;
    }
    StockTop = static_cast<int16_t>(92 - 2 * side);
}

void Game::ChooseFirstPlayer() {
    // Compares the pay-off tops; a tie draws a coin k of 1 or 2, and 1 gives the opponent the
    // first turn.
    int opp = OppSlots.Value(1), mine = PlayerSlots.Value(1);
    if (opp > mine) {
        Turn = TurnOpponent;
    } else if (mine > opp) {
        Turn = TurnPlayer;
    } else {
        int k = static_cast<int>(rnd_.Next() * 2) + 1;
        Turn = k == 1 ? TurnOpponent : TurnPlayer;
    }
}

void Game::SetUp() {
    if (NetTempo != 0 && !NetActive) TempoDelay = NetTempo;
    const bool remote = NetActive && NetRole == 0;
    const NetGameMark game = NetGameNow();
    if (NetActive) ClearBoard();
    // Only the solo table and the host build and shuffle; the remote waits for the host's DK list
    // and loads its deck from it.
    if (!remote) {
        BuildDeck();
        ShuffleDeck();
        if (NetActive) {
            // The peer's "GS" may be the one that ended the New handler's wait already.
            if (NetMsgType != msg::GS && !Awaited(msg::GS, OnNewGame::Wait)) return;
            // A peer whose version reads NG gets the values only, without ids and rules.
            Server_Send("DK " + EncodeDeckList(PeerVersion != "NG"));
            if (NetGameEnded(game) || !Awaited(msg::DK, OnNewGame::Wait)) return;
        }
    } else {
        if (!Awaited(msg::DK, OnNewGame::Wait)) return;
        // A refused list leaves the deck unchanged; the network game is ended through
        // RefuseNetMessage and nothing is dealt.
        DeckListResult r = DecodeDeckList(NetMsgText, PeerVersion);
        if (!r.ok) {
            RefuseNetMessage("The deal could not be read: " + r.error + ".");
            return;
        }
        Server_Send("DK");
        if (NetGameEnded(game)) return;
    }
    if (NetActive) RulesRefresh();
    DealCards();
    // Only the solo table and the host draw the first turn; the host then tells the remote which
    // slot begins with a TR message.
    if (!remote) ChooseFirstPlayer();
    if (NetActive && NetRole == 1) {
        // RemoteSlot is 2 when this table's opponent goes first, otherwise 1.
        RemoteSlot = Turn == TurnOpponent ? 2 : 1;
        OutMessage = "TR " + NumText(RemoteSlot);
        Server_Send(OutMessage);
        if (NetGameEnded(game) || !Awaited(msg::TR, OnNewGame::Wait)) return;
    }
    SkipCompDeal = 1;
    SkipPlayerDeal = 2;
    if (remote) {
        if (!Awaited(msg::TR, OnNewGame::Wait)) return;
        Server_Send("TR");
    }
}

void Game::GoDeal() {
    // A network game that ends during the deal leaves the table to its clean-up, which gave
    // the player's own tempo back: no turn, no automatic save.
    const NetGameMark game = NetGameNow();
    // Each pause, walk and wait below can see the network game end. The lambda then clears
    // CardMoving, and the deal stops without restoring the tempo.
    auto ended = [&] {
        if (!NetGameEnded(game)) return false;
        CardMoving = false;
        return true;
    };
    CountCards = true;
    view_.SetCaption(Ctl::Label9, 1, " ");
    if (!NetActive) view_.SetCaption(Ctl::Label9, 2, " ");
    // The deal runs at half tempo; SavedTempo brings the tempo back once all the hands are drawn.
    SavedTempo = TempoDelay;
    TempoDelay = TempoDelay / 2;
    PlayResource(SndShuffle);
    // Shows SideSize pay-off shapes per side, elements 25 down to 26-SideSize and their
    // counterparts 25 higher. With SideSize 20 that is elements 25..6 and 50..31.
    for (int k = 25; k >= 26 - SideSize; --k) {
        view_.SetVisible(Ctl::Stack, k, true);
        view_.SetVisible(Ctl::Stack, k + 25, true);
    }
    DrawPilePicture(Ctl::Picture1, 1, OppSlots.Id(1), 0);
    DrawPilePicture(Ctl::Picture7, 1, PlayerSlots.Id(1), 0);
    auto mark = [&](int id) {
        if (id >= 1 && id <= 104) Deck[id].Seen = 1;
    };
    mark(OppSlots.Id(1));
    mark(PlayerSlots.Id(1));
    Delay(0.6);
    if (ended()) return;
    CardMoving = true;
    PlayResource(SndKind1);
    for (int k = 2; k <= 6; ++k) {
        mark(PlayerSlots.Id(k));
        mark(OppSlots.Id(k));
        view_.WalkTheCard(Ctl::Picture4, 0, Ctl::Picture7, k);
        if (ended()) return;
        DrawPilePicture(Ctl::Picture7, k, PlayerSlots.Id(k), 0);
        view_.WalkTheCard(Ctl::Picture4, 0, Ctl::Picture1, k);
        if (ended()) return;
        // The opponent's hand is drawn with id 0 unless peeking is on, so its cards are not shown.
        DrawPilePicture(Ctl::Picture1, k, PeekFlag == 1 ? OppSlots.Id(k) : 0, 0);
        Delay(TempoDelay);
        if (ended()) return;
    }
    CardMoving = false;
    // The same test ChooseFirstPlayer uses, so the tie message shows exactly when the coin
    // decided.
    const bool tie = OppSlots.Value(1) == PlayerSlots.Value(1);
    if (tie)
        view_.SetCaption(Ctl::Label9, 1, "It was a tie..." + std::string(CRLF) + "We flipped for it.");
    if (NetActive) view_.SetEnabled(Ctl::ChatSend, 0, true);
    view_.SetVisible(Ctl::ImgTurn1, 0, Turn == TurnOpponent);
    view_.SetVisible(Ctl::ImgTurn2, 0, Turn == TurnPlayer);
    view_.DrawCard(Ctl::ImgHold, 0, 0);
    view_.SetVisible(Ctl::ImgHold, 0, true);
    if (AutoSave) {
        // AutoSaveTurn is set before SaveAuto writes the save.
        AutoSaveTurn = 1;
        SaveAuto();
    }
    TempoDelay = SavedTempo;
    StatusBar_Clear();
    WildUpdate();
    if (Turn == TurnOpponent) {
        if (tie) {
            view_.SetCaption(Ctl::Label9, 2, "I won the toss --" + std::string(CRLF) + "So I go FIRST!");
            Delay(2.0);
            if (ended()) return;
        } else {
            view_.SetCaption(Ctl::Label9, 2,
                             "My " + NumText(OppSlots.Value(1)) + " beats" + std::string(CRLF) + "your" +
                                 NumText(PlayerSlots.Value(1)) + std::string(CRLF) + "So I go FIRST!");
            Delay(1.85);
            if (ended()) return;
        }
        Delay(TempoDelay);
        if (ended()) return;
        // A network game hands the first turn to the peer's routine, a solo game to the computer.
        if (game.net) Opponent();
        else Computer();
    } else if (Turn == TurnPlayer) {
        view_.SetCaption(Ctl::Label9, 2, std::string(CRLF) + std::string(CRLF) + "YOU go first");
        EnablePic(Ctl::Picture7, true);
        Dragging = 0;
        Delay(1.5);
    }
}

// The loop both refills share. False when the stock and the used pile are both empty:
// the stalemate has then been handled and the refill ends.
bool Game::RefillHand(bool player) {
    SideSlots& slots = player ? PlayerSlots : OppSlots;
    const Ctl pics = player ? Ctl::Picture7 : Ctl::Picture1;
    // A network game that ends during the refill (its reshuffle refused, the peer gone) has
    // been cleaned up: nothing more is dealt or reshuffled, and the tempo stays the one it
    // gave back.
    const NetGameMark game = NetGameNow();
    auto netGameEnded = [&] {
        if (!NetGameEnded(game)) return false;
        TurnAbort = 1;
        return true;
    };
    for (DealSlot = 2; DealSlot <= 6; ++DealSlot) {
        if (netGameEnded()) return false;
        if (StockTop == 0) {
            RESHUFFLE();
            // A game the host sent in place of its order stands on the table now.
            if (reshuffleGaveWay_) {
                TurnAbort = 1;
                return false;
            }
        }
        if (netGameEnded()) return false;
        // An occupied place keeps its card and takes nothing from the stock.
        if (slots.Value(DealSlot) != 0) continue;
        // A stock still empty after RESHUFFLE, with nothing on the used pile to reshuffle, ends
        // here as a stalemate.
        if (StockTop < 1 || StockTop > 104 || Deck[StockTop].Value == 0) {
            STALEMATE();
            // After a network game's clean-up the tempo it gave back stays in place.
            if (!netGameEnded()) TempoDelay = SavedTempo;
            return false;
        }
        slots.Value(DealSlot) = Deck[StockTop].Value;
        slots.Id(DealSlot) = Deck[StockTop].Id;
        // The taken position is zeroed, so a later refill reaching it reads it as empty.
        Deck[StockTop].Id = Deck[StockTop].Value = 0;
        --StockTop;
        CardMoving = true;
        view_.WalkTheCard(Ctl::Picture4, 0, pics, DealSlot);
        CardMoving = false;
        if (netGameEnded()) return false;
        if (player) view_.SetEnabled(pics, DealSlot, true);
        const bool faceUp = player || PeekFlag != 0;
        DrawPilePicture(pics, DealSlot, faceUp ? slots.Id(DealSlot) : 0, 0);
        if (CountCards) {
            int id = slots.Id(DealSlot);
            if (id >= 1 && id <= 104) ++Deck[id].Seen;
        }
        Delay(TempoDelay);
    }
    return !netGameEnded();
}

void Game::Deal_Comp() {
    SavedTempo = TempoDelay;
    TempoDelay = TempoDelay / 2;
    // A hand count of 0 before the refill means all five places were filled, and only then is the
    // pick-up announced.
    const int before = HandCount;
    if (!RefillHand(false)) return;
    if (before == 0)
        view_.SetCaption(Ctl::Label9, 1, NetActive ? OppName + " Picked Up" : std::string("I Picked Up"));
    TempoDelay = SavedTempo;
    const NetGameMark game = NetGameNow();
    // The pause after the refill is a pause of its own, so the end of a network game is checked
    // again afterwards.
    Delay(2 * TempoDelay);
    if (NetGameEnded(game)) {
        TurnAbort = 1;
        return;
    }
    HandCount = 5;
}

void Game::Deal_Player() {
    SavedTempo = TempoDelay;
    // In a network game the player's refill walks at a fixed 0.05 s per card instead of half the
    // tempo.
    TempoDelay = NetActive ? 0.05 : TempoDelay / 2;
    const int before = HandCount;
    if (!RefillHand(true)) return;
    if (before == 0)
        view_.SetCaption(Ctl::Label9, 1, std::string(CRLF) + std::string(CRLF) + "YOU Picked Up");
    TempoDelay = SavedTempo;
    HandCount = 5;
}

}  // namespace korbo
