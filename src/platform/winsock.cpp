/*
 * Gives the game a numbered array of TCP socket elements built on Qt's sockets: each element
 * listens, connects or accepts, and reports activity, arrivals, closes, errors and connection
 * requests through the array's signals. Most reports are posted as queued calls stamped with the
 * element's generation, so a report made for a connection that has since been closed or replaced
 * is dropped. Connections made to a listening element wait in the array under a request id until
 * Accept takes one. A connected socket that its element lets go is handed to a Farewell, which
 * sends the end and drains the peer before closing.
 */
#include "platform/winsock.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#if defined(__linux__)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace korbo::platform {

namespace {

// The control's own descriptions of the errors it numbers.
const char* const kAddressInUseText = "Address in use";
const char* const kResetText = "Connection is reset by remote side";
const char* const kRefusedText = "Connection is forcefully rejected";
const char* const kHostNotFoundText = "Authoritative answer: Host not found";
const char* const kTimedOutText = "Connection is timed out";
const char* const kBadStateText = "Wrong protocol or connection state for the requested transaction or request";

struct NumberedError {
    int number;
    QString description;
};

// Maps a Qt socket error to the control's number and text. The first four errors get the fixed
// texts above, the next three keep Qt's own text, and any other error is numbered kOtherErrorBase
// plus Qt's enum value.
NumberedError Numbered(QAbstractSocket::SocketError e, const QString& qtText) {
    switch (e) {
        case QAbstractSocket::ConnectionRefusedError: return {sckerr::ConnectionRefused, kRefusedText};
        case QAbstractSocket::AddressInUseError: return {sckerr::AddressInUse, kAddressInUseText};
        case QAbstractSocket::HostNotFoundError: return {sckerr::HostNotFound, kHostNotFoundText};
        case QAbstractSocket::SocketTimeoutError: return {sckerr::TimedOut, kTimedOutText};
        case QAbstractSocket::NetworkError: return {sckerr::NetworkDown, qtText};
        case QAbstractSocket::SocketAccessError: return {sckerr::AccessDenied, qtText};
        case QAbstractSocket::SocketResourceError: return {sckerr::NoBufferSpace, qtText};
        default: return {sckerr::kOtherErrorBase + static_cast<int>(e), qtText};
    }
}

// An IPv4-mapped IPv6 address also converts with ok set, so the protocol check is what leaves it
// out.
bool IsIPv4(const QHostAddress& a) {
    bool ok = false;
    a.toIPv4Address(&ok);
    return ok && a.protocol() == QAbstractSocket::IPv4Protocol;
}

// How long a finished connection waits for the peer to close its end too.
constexpr int kFarewellMs = 10000;

// A connection this side has finished with. A socket closed while it holds data from the
// peer that nobody read resets the connection, and the peer is told of an error instead
// of a close. So what was written goes out, the end is sent after it, and whatever the
// peer still sends is read and dropped until it closes too (or the wait runs out, or the
// program ends), and only then is the socket closed.
class Farewell : public QObject {
public:
    // The socket becomes this object's child, so it dies with it. The Farewell is deleted on the
    // peer's close, on an error, or after kFarewellMs. If data is still queued after the flush,
    // the end is sent from bytesWritten once the queue is empty.
    Farewell(QTcpSocket* s, QObject* parent) : QObject(parent), socket_(s) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this] { socket_->readAll(); });
        connect(s, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(s, &QTcpSocket::errorOccurred, this, &QObject::deleteLater);
        connect(s, &QTcpSocket::bytesWritten, this, [this] {
            if (socket_->bytesToWrite() == 0) SendEnd();
        });
        QTimer::singleShot(kFarewellMs, this, &QObject::deleteLater);
        s->flush();
        if (s->bytesToWrite() == 0) SendEnd();
    }
    // Abort rather than close: nothing more is written, and the socket goes at once.
    ~Farewell() override {
        Drop();
        socket_->abort();
    }

private:
    // What has come and what is still on its way in the system's buffer, dropped.
    void Drop() {
        // readAll empties Qt's buffer, and the non-blocking recv loop empties the system's buffer,
        // so no unread data is left when the socket closes.
        socket_->readAll();
#if defined(__linux__)
        const qintptr fd = socket_->socketDescriptor();
        if (fd < 0) return;
        char sink[4096];
        while (::recv(static_cast<int>(fd), sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
#endif
    }
    // bytesWritten can fire many times, so ended_ makes sure the end is sent once. SHUT_WR sends
    // the end but leaves reading open, so readyRead keeps draining until the peer closes.
    void SendEnd() {
        if (ended_) return;
        ended_ = true;
        Drop();
#if defined(__linux__)
        const qintptr fd = socket_->socketDescriptor();
        if (fd >= 0) ::shutdown(static_cast<int>(fd), SHUT_WR);
#else
        socket_->disconnectFromHost();
#endif
    }

    QTcpSocket* socket_;
    bool ended_ = false;
};

}  // namespace

// --- the elements -------------------------------------------------------------------------

SocketElement::SocketElement(Winsock1& owner, int index) : QObject(&owner), owner_(owner), index_(index) {}

// Releasing here means a connected socket still gets its Farewell when the element is destroyed.
SocketElement::~SocketElement() { ReleaseSocket(); }

// A listening server's port comes first, then a bound or connected socket's port, then the
// configured localPort_.
int SocketElement::LocalPort() const {
    if (server_ && server_->isListening()) return server_->serverPort();
    if (socket_ && socket_->localPort() != 0) return socket_->localPort();
    return localPort_;
}

int SocketElement::RemotePort() const {
    if (socket_ && socket_->peerPort() != 0) return socket_->peerPort();
    return remotePort_;
}

QString SocketElement::LocalIP() const {
    if (socket_ && IsIPv4(socket_->localAddress())) return socket_->localAddress().toString();
    if (server_ && server_->isListening() && IsIPv4(server_->serverAddress()) &&
        server_->serverAddress() != QHostAddress(QHostAddress::AnyIPv4))
        return server_->serverAddress().toString();
    const QStringList own = GetIPAddress();
    return own.isEmpty() ? QString("127.0.0.1") : own.first();
}

QString SocketElement::RemoteHostIP() const {
    return socket_ ? socket_->peerAddress().toString() : QString();
}

qint64 SocketElement::BytesReceived() const { return socket_ ? socket_->bytesAvailable() : 0; }

// Activity is emitted only on a real change of state.
void SocketElement::SetState(int s) {
    if (state_ == s) return;
    state_ = s;
    emit owner_.Activity(index_);
}

// The error is posted, so the caller gets its false return first and the event afterwards. The
// QPointer and generation drop the event if the element was unloaded, closed or reused in between.
void SocketElement::RaiseError(int number, const QString& description) {
    const unsigned gen = generation_;
    QPointer<SocketElement> self(this);
    owner_.Post([self, gen, number, description] {
        if (self && self->generation_ == gen) emit self->owner_.Error(self->index_, number, description);
    });
}

// Emitted before returning, unlike RaiseError.
void SocketElement::RaiseErrorNow(int number, const QString& description) {
    emit owner_.Error(index_, number, description);
}

bool SocketElement::Listen() {
    // Raised at once: the caller is the game, not one of Qt's socket signals, and it must
    // not go on as if it were listening (a closed element would be taken for a peer gone).
    if (state_ != sck::Closed) {
        RaiseErrorNow(sckerr::BadState, kBadStateText);
        return false;
    }
    // Reports still posted for the element's previous use no longer match and are dropped.
    ++generation_;
    server_ = new QTcpServer(this);
    if (!server_->listen(bindAddress_, static_cast<quint16>(localPort_))) {
        const NumberedError e = Numbered(server_->serverError(), server_->errorString());
        delete server_;
        server_ = nullptr;
        RaiseErrorNow(e.number, e.description);
        return false;
    }
    // Each incoming connection is parked in the array as a request rather than taken here.
    connect(server_, &QTcpServer::newConnection, this, [this] { owner_.OnNewConnection(*this); });
    SetState(sck::Listening);
    return true;
}

bool SocketElement::Connect(const QString& host, int port) {
    remoteHost_ = host;
    remotePort_ = port;
    return Connect();
}

// A bad state is reported through a posted error here, whereas Listen reports it at once.
bool SocketElement::Connect() {
    if (state_ != sck::Closed) {
        RaiseError(sckerr::BadState, kBadStateText);
        return false;
    }
    ++generation_;
    auto* s = new QTcpSocket(this);
    // The socket is bound only when a local port was set; otherwise the system picks one.
    if (localPort_ != 0 && !s->bind(QHostAddress::AnyIPv4, static_cast<quint16>(localPort_))) {
        const NumberedError e = Numbered(s->error(), s->errorString());
        delete s;
        RaiseError(e.number, e.description);
        return false;
    }
    Adopt(s);
    SetState(sck::Connecting);
    s->connectToHost(remoteHost_, static_cast<quint16>(remotePort_));
    return true;
}

bool SocketElement::Accept(long requestId) {
    if (state_ != sck::Closed) {
        RaiseError(sckerr::BadState, kBadStateText);
        return false;
    }
    // TakeRequest removes the request, so a second Accept of the same id finds nothing and fails.
    QTcpSocket* s = owner_.TakeRequest(requestId);
    if (!s) {
        RaiseError(sckerr::BadState, kBadStateText);
        return false;
    }
    ++generation_;
    s->setParent(this);
    Adopt(s);
    // A caller that has already gone is adopted as Closing, not Connected.
    SetState(s->state() == QAbstractSocket::ConnectedState ? sck::Connected : sck::Closing);
    return true;
}

// The watch keeps a duplicate of the descriptor, so PeerReset can still read the TCP state after
// Qt has closed its own handle on disconnect. The watchFd_ check makes sure only one duplicate is
// taken.
void SocketElement::Adopt(QTcpSocket* s) {
    socket_ = s;
    auto watch = [this] {
#if defined(__linux__)
        if (watchFd_ < 0 && socket_ && socket_->socketDescriptor() >= 0)
            watchFd_ = ::dup(static_cast<int>(socket_->socketDescriptor()));
#endif
    };
    // The game's lines are short and answered one by one: none may wait for a delayed
    // acknowledgement of the one before.
    auto noDelay = [this] {
        if (socket_) socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    };
    // An accepted socket is already connected and never emits connected, so it is set up at once.
    if (s->state() == QAbstractSocket::ConnectedState) {
        watch();
        noDelay();
    }
    connect(s, &QTcpSocket::connected, this, [this, watch, noDelay] {
        watch();
        noDelay();
        SetState(sck::Connected);
    });
    connect(s, &QTcpSocket::readyRead, this, [this] { OnReadyRead(); });
    connect(s, &QTcpSocket::errorOccurred, this, [this] { OnSocketError(); });
    connect(s, &QTcpSocket::disconnected, this, [this] { OnDisconnected(); });
    // Whatever a caller sent before it was accepted is announced like any arrival.
    if (s->bytesAvailable() > 0) OnReadyRead();
}

// The byte count is read when the posted call runs, so an arrival the game has already read (n of
// 0) is not announced. Activity, by contrast, is emitted at once.
void SocketElement::OnReadyRead() {
    const unsigned gen = generation_;
    QPointer<SocketElement> self(this);
    owner_.Post([self, gen] {
        if (!self || self->generation_ != gen) return;
        const qint64 n = self->BytesReceived();
        if (n > 0) emit self->owner_.DataArrival(self->index_, n);
    });
    emit owner_.Activity(index_);
}

// A peer that closes normally leaves its socket in CLOSE_WAIT; only a reset reaches TCP_CLOSE
// while Qt reports RemoteHostClosedError.
bool SocketElement::PeerReset() const {
#if defined(__linux__)
    if (watchFd_ < 0) return false;
    tcp_info info{};
    socklen_t len = sizeof info;
    if (::getsockopt(watchFd_, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return false;
    // A closing peer leaves the connection half open; a reset closes it at once.
    return info.tcpi_state == TCP_CLOSE;
#else
    return false;
#endif
}

// A peer's close is reported as an error by Qt, so a reset (an error to the game) is told apart
// from an orderly close here.
void SocketElement::OnSocketError() {
    if (!socket_) return;
    const QAbstractSocket::SocketError e = socket_->error();
    if (e == QAbstractSocket::RemoteHostClosedError) {
        if (PeerReset()) {
            SetState(sck::Error);
            RaiseError(sckerr::ConnectionReset, kResetText);
        } else {
            PeerClosed();  // what it sent can still be read
        }
        return;
    }
    const NumberedError n = Numbered(e, socket_->errorString());
    SetState(sck::Error);
    RaiseError(n.number, n.description);
}

// An element already in Error or Closing gets no Close event from the disconnect that follows.
void SocketElement::OnDisconnected() {
    if (state_ == sck::Connected || state_ == sck::Connecting) PeerClosed();
}

// Both the error and the disconnected signal can arrive for one close, and the Closing guard makes
// sure Close is posted only once.
void SocketElement::PeerClosed() {
    if (state_ == sck::Closing) return;
    SetState(sck::Closing);
    const unsigned gen = generation_;
    QPointer<SocketElement> self(this);
    owner_.Post([self, gen] {
        if (self && self->generation_ == gen) emit self->owner_.Close(self->index_);
    });
}

// A short write returns false without raising an error.
bool SocketElement::SendData(const QByteArray& bytes) {
    if (!socket_ || state_ != sck::Connected) {
        RaiseError(sckerr::BadState, kBadStateText);
        return false;
    }
    if (socket_->write(bytes) != bytes.size()) return false;
    socket_->flush();
    return true;
}

// A negative maxBytes reads everything there is.
QByteArray SocketElement::GetData(qint64 maxBytes) {
    if (!socket_) return {};
    return maxBytes < 0 ? socket_->readAll() : socket_->read(maxBytes);
}

// The element's signals are cut from the socket first, so nothing of the old connection reaches
// the element again.
void SocketElement::ReleaseSocket() {
#if defined(__linux__)
    // The connection's own handle keeps it open from here on.
    if (watchFd_ >= 0) ::close(watchFd_);
#endif
    watchFd_ = -1;
    if (socket_) {
        QTcpSocket* s = socket_;
        socket_ = nullptr;
        s->disconnect(this);
        // Orderly: the socket outlives its element until the peer has heard the end.
        if (s->state() == QAbstractSocket::ConnectedState) {
            new Farewell(s, &owner_);
        } else {
            // Reparented to the array because the element may be destroyed before the socket
            // finishes disconnecting. The socket is deleted now if it is already unconnected, or
            // once it is.
            s->setParent(&owner_);
            s->disconnectFromHost();
            if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
            else connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    // Closing the server also drops connections it has queued that were not yet taken as requests.
    if (server_) {
        server_->disconnect(this);
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
}

void SocketElement::Close() {
    ReleaseSocket();
    // The generation is bumped after the release, so reports posted for the old connection are
    // dropped.
    ++generation_;  // nothing of the old connection is announced any more
    state_ = sck::Closed;
    emit owner_.Activity(index_);
}

// --- the array ---------------------------------------------------------------------------

Winsock1::Winsock1(QObject* parent) : QObject(parent) { Load(0); }

// Elements are destroyed here, while the array is still whole, because releasing a connected
// socket parents its Farewell to the array.
Winsock1::~Winsock1() {
    for (auto& [id, s] : pending_) delete s;
    elements_.clear();
}

// An unknown index falls back to element 0, which the constructor loads and Unload never removes.
SocketElement& Winsock1::operator()(int index) {
    auto it = elements_.find(index);
    return it != elements_.end() ? *it->second : *elements_.at(0);
}

bool Winsock1::Loaded(int index) const { return elements_.count(index) != 0; }

// A negative index, or one already loaded, is refused.
bool Winsock1::Load(int index) {
    if (index < 0 || Loaded(index)) return false;
    elements_[index] = std::make_unique<SocketElement>(*this, index);
    return true;
}

// The element is closed before it is erased, so its socket goes through the orderly release.
void Winsock1::Unload(int index) {
    if (index == 0) return;
    auto it = elements_.find(index);
    if (it == elements_.end()) return;
    it->second->Close();
    elements_.erase(it);
}

std::vector<int> Winsock1::LoadedIndexes() const {
    std::vector<int> out;
    for (const auto& [i, e] : elements_) out.push_back(i);
    return out;
}

// Queued, so the event reaches the game only after the current call and signal have returned.
void Winsock1::Post(std::function<void()> event) {
    QMetaObject::invokeMethod(this, std::move(event), Qt::QueuedConnection);
}

// Each pending connection gets the next request id and a posted ConnectionRequest. The request is
// valid only during that event: a handler that does not Accept it, or a listener closed or
// replaced before delivery, leaves it to be aborted straight after.
void Winsock1::OnNewConnection(SocketElement& listener) {
    QTcpServer* server = listener.server_;
    while (server && server->hasPendingConnections()) {
        QTcpSocket* s = server->nextPendingConnection();
        s->setParent(this);
        const long id = nextRequest_++;
        pending_[id] = s;
        const int index = listener.index_;
        const unsigned gen = listener.generation_;
        QPointer<SocketElement> self(&listener);
        Post([this, self, gen, index, id] {
            if (self && self->generation_ == gen) emit ConnectionRequest(index, id);
            // A request nobody accepted is turned away.
            if (QTcpSocket* left = TakeRequest(id)) {
                left->abort();
                left->deleteLater();
            }
        });
    }
}

QTcpSocket* Winsock1::TakeRequest(long requestId) {
    auto it = pending_.find(requestId);
    if (it == pending_.end()) return nullptr;
    QTcpSocket* s = it->second;
    pending_.erase(it);
    return s;
}

// Non-loopback addresses come first. For example, a machine with one network address returns that
// address followed by 127.0.0.1.
QStringList GetIPAddress() {
    QStringList network, loopback;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (!IsIPv4(a)) continue;
        (a.isLoopback() ? loopback : network) << a.toString();
    }
    return network + loopback;
}

}  // namespace korbo::platform
