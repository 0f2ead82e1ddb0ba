/*
 * Serves HTTP/1.x over IPv4 with one epoll thread and a pool of handler threads. The thread inside
 * Listen owns all connections: it accepts, reads, parses, writes and times out, so connection
 * state needs no lock. A complete request goes to a handler as a job; the answer returns through a
 * second queue and a write to an eventfd, matched by connection id because the client may be gone
 * by then. Bind comes first, Listen then blocks, and Stop wakes the loop through the same eventfd.
 */
#include "content-server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace af::contentserver {

namespace {

using Clock = std::chrono::steady_clock;

// Together with kMaxBody this bounds what one connection can make the server buffer: Read stops
// once the sum is reached.
constexpr std::size_t kMaxHead = 16 * 1024;
constexpr std::size_t kMaxBody = 1024 * 1024;  // a body is read and dropped; no route takes one
// Ids 0 and 1 mark the listening socket and the eventfd in epoll events; connection ids start at 2
// (nextId_), so they never meet these.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
constexpr auto kLinger = std::chrono::milliseconds(1000);  // reading what a closing client still sends
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// Descriptors kept free beside the connections, for example for epoll, the eventfd and files that
// handlers open.
constexpr rlim_t kSpareFds = 64;

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Content Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Unknown";
  }
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal takes the length from a alone and would read
  // past a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether a comma-separated header value lists the token.
bool HasToken(std::string_view list, std::string_view token) {
  while (!list.empty()) {
    // "keep-alive, Close" is tested as "keep-alive", then as " Close" trimmed. Without a comma,
    // substr up to npos takes the whole rest.
    const std::size_t comma = list.find(',');
    if (EqualsNoCase(Trim(list.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A request read from the front of a connection's buffer.
struct Parsed {
  // consumed and keepAlive mean something only for Complete, refusal only for Refused; Incomplete
  // asks the caller to try again with more bytes.
  enum class Outcome { Incomplete, Complete, Refused };
  Outcome outcome = Outcome::Incomplete;
  HttpRequest request;  // the method and path, as far as the request line could be read
  std::size_t consumed = 0;
  bool keepAlive = false;
  int refusal = 0;
};

// Takes the partly filled result, so a method and path read before the refusal are kept for the
// log line.
Parsed Refuse(Parsed parsed, int status) {
  parsed.outcome = Parsed::Outcome::Refused;
  parsed.refusal = status;
  return parsed;
}

// Keeps nothing between calls: after more bytes arrive, the whole buffer is parsed again from its
// start. The string views point into that buffer, so whatever goes into the result is copied.
Parsed ParseRequest(const std::string& in) {
  Parsed parsed;

  std::vector<std::string_view> lines;
  std::size_t at = 0;  // the caller has dropped line ends before the request line
  bool ended = false;
  while (!ended) {
    const std::size_t newline = in.find('\n', at);
    if (newline == std::string::npos) break;
    std::string_view line(in.data() + at, newline - at);
    // A bare line feed ends a line as well as CR LF does.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = newline + 1;
    if (line.empty())
      ended = true;
    else
      lines.push_back(line);
  }
  // A head that is not finished yet is just waited for, until the buffer passes 16 KiB; a finished
  // one that is too long has passed it as well, since at is never beyond the buffer's size.
  if (!ended || at > kMaxHead) {
    if (in.size() > kMaxHead) return Refuse(parsed, 431);
    return parsed;
  }

  // The request line: METHOD SP TARGET SP HTTP/1.x
  const std::string_view requestLine = lines.front();
  // There is a first line to look at: Advance removed leading line ends, so the blank line that
  // ended the head cannot be line one.
  const std::size_t firstSpace = requestLine.find(' ');
  const std::size_t lastSpace = requestLine.rfind(' ');
  if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return Refuse(parsed, 400);
  const std::string_view method = requestLine.substr(0, firstSpace);
  const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = requestLine.substr(lastSpace + 1);
  if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar)) return Refuse(parsed, 400);
  // The target runs from the first space to the last, so "GET /a b HTTP/1.1" yields "/a b" and is
  // refused here.
  if (target.empty() || target.find(' ') != std::string_view::npos) return Refuse(parsed, 400);
  parsed.request.Method = method;
  const std::size_t question = target.find('?');
  // The query is cut off before decoding, so a "%3F" stays a question mark inside the path and
  // does not start a query.
  parsed.request.Path = HttpServer::DecodePath(target.substr(0, question));
  if (question != std::string_view::npos) parsed.request.Query = target.substr(question + 1);
  if (target.front() != '/') return Refuse(parsed, 400);
  const bool http11 = version == "HTTP/1.1";
  // An unsupported HTTP version such as "HTTP/2.0" gets 505; text that names no HTTP version at
  // all gets 400.
  if (!http11 && version != "HTTP/1.0") return Refuse(parsed, version.substr(0, 5) == "HTTP/" ? 505 : 400);

  bool close = false;
  bool keepAlive = false;
  bool hasLength = false;
  std::size_t length = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) return Refuse(parsed, 400);
    const std::string_view name = line.substr(0, colon);
    // Also refuses a space between the name and the colon, as a space is no token character.
    if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return Refuse(parsed, 400);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (EqualsNoCase(name, "connection")) {
      close = close || HasToken(value, "close");
      keepAlive = keepAlive || HasToken(value, "keep-alive");
    } else if (EqualsNoCase(name, "transfer-encoding")) {
      return Refuse(parsed, 501);  // no route takes a body, so a chunked one is not read
    } else if (EqualsNoCase(name, "content-length")) {
      // Eighteen digits always fit in 64 bits, so stoull below cannot throw.
      if (value.empty() || value.size() > 18 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Refuse(parsed, 400);
      const std::size_t n = std::stoull(std::string(value));
      // A repeated equal length is harmless; two different ones leave it unclear where the next
      // request begins.
      if (hasLength && n != length) return Refuse(parsed, 400);
      hasLength = true;
      length = n;
    }
  }
  if (length > kMaxBody) return Refuse(parsed, 413);
  // The body has not fully arrived. at is at most in.size(), so the subtraction cannot wrap.
  if (in.size() - at < length) return parsed;
  parsed.outcome = Parsed::Outcome::Complete;
  parsed.consumed = at + length;
  // HTTP/1.1 stays open unless told to close, HTTP/1.0 closes unless asked to stay open; "close"
  // wins when both are given.
  parsed.keepAlive = http11 ? !close : keepAlive && !close;
  return parsed;
}

// The usual round is Reading, Handling, Writing and back to Reading, or on to Closing. An answer
// the loop makes itself, such as a 405 or 408, skips Handling.
enum class Phase {
  Reading,   // waiting for (the rest of) a request
  Handling,  // a handler thread is answering it
  Writing,   // the answer is being sent
  Closing,   // sent, write side shut; reading what the client still sends until it closes
};

struct Connection {
  int Fd = -1;
  // Used instead of Fd to name the connection, because the system reuses descriptor numbers: a
  // late answer for a closed client could otherwise reach a new one.
  uint64_t Id = 0;
  Phase State = Phase::Reading;
  std::string In;
  bool Started = false;     // some of the next request has arrived
  bool PeerClosed = false;  // the client shut its side
  Clock::time_point Since;  // Reading: waiting since; Writing: last progress; Closing: shut since
  // Set at the first byte and not moved by later ones, so a client that trickles its request
  // cannot stretch the read time-out.
  Clock::time_point RequestStart;
  std::string Head;
  std::string Body;
  // Counts across Head and Body as if they were one string.
  std::size_t Written = 0;
  bool CloseAfter = false;
  // What epoll was last told, so that SetEvents can skip a system call when nothing changes.
  uint32_t Events = 0;
};

// Carries all a handler needs by value; handlers never touch a Connection.
struct Job {
  uint64_t Id = 0;
  HttpRequest Request;
  bool KeepAlive = false;
  bool Head = false;
};

struct Finished {
  Job Done;
  HttpResponse Response;
};

}  // namespace

class HttpServer::Loop {
 public:
  explicit Loop(HttpServer& server) : server_(server) {
    const HttpLimits& limits = server.limits_;
    const auto shortest = std::min({limits.KeepAliveTimeout, limits.ReadTimeout, limits.WriteTimeout});
    // A time-out is noticed at the next sweep, hence a quarter of the shortest one: 200 ms gives
    // 50 ms, while 10 s gives the upper bound of 100 ms.
    sweepEvery_ = std::clamp(shortest / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(100));
    maxConnections_ = static_cast<std::size_t>(std::max(1, limits.MaxConnections));
    // Each connection holds a descriptor: raise the soft limit as far as needed, or cap below it.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
      const rlim_t wanted = maxConnections_ + kSpareFds;
      if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
        // If the limit cannot be raised far enough, the cap shrinks to fit: a limit of 512 leaves
        // 512 - 64 = 448 connections, and 128 or less leaves 64.
        if (files.rlim_cur < wanted)
          maxConnections_ = files.rlim_cur > 2 * kSpareFds ? files.rlim_cur - kSpareFds : kSpareFds;
      }
    }
    // hardware_concurrency may return 0 when it is unknown; the clamp turns that into 2 threads.
    threads_ = limits.Threads > 0 ? limits.Threads
                                  : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  }

  ~Loop() {
    {
      // quit_ is set under the lock so that a worker between its check and its wait cannot miss
      // the wake-up. The joins come before anything is closed, and they wait for handlers that are
      // still running.
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
    for (auto& [id, connection] : connections_) close(connection->Fd);
    if (epollFd_ >= 0) close(epollFd_);
  }

  bool Run() {
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    // These checks come before any worker is started, so a failed set-up has no threads to stop.
    if (epollFd_ < 0 || !Watch(server_.listenFd_, kListenId, EPOLLIN) ||
        !Watch(server_.wakeFd_, kWakeId, EPOLLIN))
      return false;
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { Work(); });

    bool ok = true;
    std::vector<epoll_event> events(256);
    auto nextSweep = Clock::now() + sweepEvery_;
    server_.running_ = true;
    while (!server_.stopping_) {
      // Rounded up, because 0.4 ms left would become a wait of 0 and spin until the sweep is due.
      // The floor of 0 below matters too: a negative time-out makes epoll_wait block without
      // limit.
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextSweep - Clock::now());
      const int n = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()),
                               static_cast<int>(std::max<int64_t>(0, wait.count())));
      // An interrupted wait is no error: n is -1, the event loop below does nothing, and the sweep
      // still gets its turn.
      if (n < 0 && errno != EINTR) {
        ok = false;
        break;
      }
      for (int i = 0; i < n; ++i) {
        // Events carry ids, not pointers, so one for a connection closed earlier in the same batch
        // is simply not found in OnEvent.
        const uint64_t id = events[static_cast<std::size_t>(i)].data.u64;
        if (id == kListenId)
          Accept();
        else if (id == kWakeId)
          TakeFinished();
        else
          OnEvent(id, events[static_cast<std::size_t>(i)].events);
      }
      const auto now = Clock::now();
      if (now >= nextSweep) {
        Sweep(now);
        nextSweep = now + sweepEvery_;
      }
    }
    server_.running_ = false;
    return ok;
  }

 private:
  bool Watch(int fd, uint64_t id, uint32_t events) {
    epoll_event event{};
    // Without EPOLLET the watch is level-triggered: data left in a socket is reported again, so
    // stopping a read early loses nothing.
    event.events = events;
    event.data.u64 = id;
    return epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) == 0;
  }

  void SetEvents(Connection& c, uint32_t events) {
    // A mask of 0 is used while a request is handled; epoll reports errors and hang-ups even then.
    if (c.Events == events) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = c.Id;
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.Fd, &event);
    c.Events = events;
  }

  void SetAccepting(bool on) {
    if (accepting_ == on) return;
    epoll_event event{};
    // With 0 the socket goes on listening and new clients queue in the kernel until accepting
    // resumes.
    event.events = on ? static_cast<uint32_t>(EPOLLIN) : 0u;
    event.data.u64 = kListenId;
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, server_.listenFd_, &event);
    accepting_ = on;
  }

  // The connection that has waited longest for its request, or null when all are being answered.
  Connection* OldestWaiting() {
    Connection* oldest = nullptr;
    for (auto& [id, c] : connections_)
      if (c->State == Phase::Reading && (!oldest || c->Since < oldest->Since)) oldest = c.get();
    return oldest;
  }

  void Accept() {
    for (;;) {
      Connection* evict = nullptr;
      if (connections_.size() >= maxConnections_) {
        evict = OldestWaiting();
        if (!evict) {
          SetAccepting(false);  // resumed when a connection closes or at the next sweep
          // No delay in this case: the next connection to close may resume accepting at once,
          // unlike after an accept error, which holds it back for 100 ms.
          acceptAgainAt_ = Clock::now();
          return;
        }
      }
      const int fd = accept4(server_.listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        // This one client gave up or a signal came in between; others may still be queued.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
          // Out of descriptors or memory: pause instead of spinning on the ready socket.
          SetAccepting(false);
          acceptAgainAt_ = Clock::now() + kAcceptRetry;
        }
        return;
      }
      // Done only once a new client is really there, so no waiting connection is dropped for an
      // empty queue.
      if (evict) Close(*evict);
      const int one = 1;
      // Sends small answers at once instead of holding them back to be merged with later data.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      auto c = std::make_unique<Connection>();
      c->Fd = fd;
      c->Id = nextId_++;
      c->Since = Clock::now();
      c->Events = EPOLLIN;
      if (!Watch(fd, c->Id, EPOLLIN)) {
        // The connection is not in the map yet and has no destructor that closes, so the
        // descriptor is closed by hand.
        close(fd);
        continue;
      }
      connections_.emplace(c->Id, std::move(c));
    }
  }

  void OnEvent(uint64_t id, uint32_t events) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& c = *it->second;
    if (events & EPOLLERR) return Close(c);
    switch (c.State) {
      case Phase::Reading:
        if (events & (EPOLLIN | EPOLLHUP)) Read(c);
        break;
      case Phase::Handling:
        // The handler is not interrupted; TakeFinished later finds no connection for its answer
        // and drops it.
        if (events & EPOLLHUP) Close(c);
        break;
      case Phase::Writing:
        if (events & EPOLLOUT) {
          // After a full write, a further request may already lie in the buffer; epoll would not
          // report those bytes again, so Advance has to look.
          if (Write(c)) Advance(c);
        } else if (events & EPOLLHUP) {
          Close(c);
        }
        break;
      case Phase::Closing:
        Drain(c);
        break;
    }
  }

  void Read(Connection& c) {
    char buffer[16384];
    while (c.In.size() < kMaxHead + kMaxBody) {
      const ssize_t n = recv(c.Fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        if (!c.Started) {
          c.Started = true;
          c.RequestStart = Clock::now();
        }
        c.In.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        c.PeerClosed = true;
        break;
      } else if (errno == EINTR) {
        continue;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        break;
      } else {
        return Close(c);
      }
    }
    // Copied beforehand because Advance may close the connection and destroy c. A client that sent
    // a whole request and then shut its side is in another state than Reading by then, so it still
    // gets its answer.
    const bool peerClosed = c.PeerClosed;
    const uint64_t id = c.Id;
    Advance(c);
    // A client gone before finishing its request gets no answer.
    if (peerClosed) {
      const auto it = connections_.find(id);
      if (it != connections_.end() && it->second->State == Phase::Reading) Close(*it->second);
    }
  }

  // Takes the requests at the front of the buffer: hands one to the handlers, or answers those the
  // server refuses itself, until one is being handled or written or the buffer holds no whole request.
  void Advance(Connection& c) {
    while (c.State == Phase::Reading) {
      // Line ends before a request (some clients send one after a body) are dropped, and do not
      // begin a request.
      const std::size_t begins = c.In.find_first_not_of("\r\n");
      c.In.erase(0, begins == std::string::npos ? c.In.size() : begins);
      // Only line ends had arrived: the connection counts as idle again and falls under the
      // keep-alive time-out, not the read time-out.
      if (c.In.empty()) c.Started = false;
      Parsed parsed = ParseRequest(c.In);
      if (parsed.outcome == Parsed::Outcome::Incomplete) return SetEvents(c, EPOLLIN);
      if (parsed.outcome == Parsed::Outcome::Refused) {
        HttpResponse refusal{parsed.refusal, "text/plain", std::string(Reason(parsed.refusal)) + "\n", {}};
        if (!parsed.request.Method.empty() && server_.logger_) server_.logger_(parsed.request, refusal);
        // Always closes, since after a refused request it is not known where the next one would
        // begin.
        Respond(c, std::move(refusal), false, false);
        return;
      }
      // From here the request is off the buffer whatever the answer, which is why a 405 may leave
      // the connection open and the loop can go on with the next request.
      c.In.erase(0, parsed.consumed);
      const bool keepAlive = parsed.keepAlive && !c.PeerClosed;
      const bool head = parsed.request.Method == "HEAD";
      if (parsed.request.Method != "GET" && !head) {
        HttpResponse refusal{405, "text/plain", std::string(Reason(405)) + "\n", "GET, HEAD"};
        if (server_.logger_) server_.logger_(parsed.request, refusal);
        if (!Respond(c, std::move(refusal), keepAlive, false)) return;
        continue;
      }
      c.State = Phase::Handling;
      // Nothing more is read while a handler works, so each connection has one request in progress
      // and answers leave in the order of the requests.
      SetEvents(c, 0);
      {
        std::lock_guard lock(mutex_);
        jobs_.push_back({c.Id, std::move(parsed.request), keepAlive, head});
      }
      wake_.notify_one();
    }
  }

  // Starts sending an answer; true when it was sent whole and the connection waits for the next
  // request (false: still sending, closing, or closed).
  bool Respond(Connection& c, HttpResponse response, bool keepAlive, bool head) {
    keepAlive = keepAlive && !server_.stopping_;
    std::string text = "HTTP/1.1 " + std::to_string(response.Status) + " " + Reason(response.Status) + "\r\n";
    text += "Content-Type: " + response.ContentType + "\r\n";
    text += "Content-Length: " + std::to_string(response.Body.size()) + "\r\n";
    if (!response.Allow.empty()) text += "Allow: " + response.Allow + "\r\n";
    text += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    c.Head = std::move(text);
    // For HEAD the body is dropped only after its size went into Content-Length, so the header
    // shows what GET would send.
    c.Body = head ? std::string() : std::move(response.Body);
    c.Written = 0;
    c.CloseAfter = !keepAlive;
    c.State = Phase::Writing;
    c.Since = Clock::now();
    return Write(c);
  }

  // Sends what the socket takes; true when the answer is sent and the connection reads again.
  bool Write(Connection& c) {
    const std::size_t total = c.Head.size() + c.Body.size();
    while (c.Written < total) {
      iovec parts[2];
      int count = 0;
      if (c.Written < c.Head.size()) {
        parts[count++] = {c.Head.data() + c.Written, c.Head.size() - c.Written};
        if (!c.Body.empty()) parts[count++] = {c.Body.data(), c.Body.size()};
      } else {
        // With a head of 120 bytes and 300 written, the body goes on from byte 180. Before that
        // point head and body leave together in one call.
        const std::size_t from = c.Written - c.Head.size();
        parts[count++] = {c.Body.data() + from, c.Body.size() - from};
      }
      msghdr message{};
      message.msg_iov = parts;
      message.msg_iovlen = static_cast<std::size_t>(count);
      // If the client is gone, the flag turns the signal that would end the process into an error,
      // handled below by closing.
      const ssize_t n = sendmsg(c.Fd, &message, MSG_NOSIGNAL);
      if (n > 0) {
        c.Written += static_cast<std::size_t>(n);
        // The write time-out runs from the last progress, so a slow but steady download is not cut
        // off.
        c.Since = Clock::now();
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        SetEvents(c, EPOLLOUT);
        return false;
      } else {
        Close(c);
        return false;
      }
    }
    c.Head = std::string();
    c.Body = std::string();
    if (c.CloseAfter) {
      StartClosing(c);
      return false;
    }
    c.State = Phase::Reading;
    c.Since = Clock::now();
    // Bytes left from an earlier read already belong to the next request, so the read time-out
    // starts for them now.
    c.Started = !c.In.empty();
    c.RequestStart = c.Since;
    SetEvents(c, EPOLLIN);
    return true;
  }

  // Closing at once could reset the connection while the client still sends, losing the answer it
  // has not read yet; so the write side is shut first and the rest read until the client closes.
  void StartClosing(Connection& c) {
    shutdown(c.Fd, SHUT_WR);
    c.State = Phase::Closing;
    c.Since = Clock::now();
    c.In = std::string();
    SetEvents(c, EPOLLIN);
    // The client may have closed already, in which case Drain destroys c; nothing may use c after
    // this call.
    Drain(c);
  }

  void Drain(Connection& c) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = recv(c.Fd, buffer, sizeof buffer, 0);
      // What still arrives is thrown away; only the end of the stream or an error leads to Close.
      if (n > 0) continue;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      return Close(c);
    }
  }

  // Destroys c, so every caller must return or look the id up again. The time check keeps a close
  // from cutting short the pause after a failed accept.
  void Close(Connection& c) {
    close(c.Fd);  // also leaves the epoll set
    connections_.erase(c.Id);
    if (!accepting_ && Clock::now() >= acceptAgainAt_) SetAccepting(true);
  }

  void Sweep(Clock::time_point now) {
    const HttpLimits& limits = server_.limits_;
    const auto linger = std::min<Clock::duration>(kLinger, limits.ReadTimeout);
    // Ids are collected first because Close erases from the map, which must not happen while the
    // loop walks it.
    std::vector<uint64_t> silent, late, stalled;
    for (auto& [id, c] : connections_) {
      switch (c->State) {
        case Phase::Reading:
          // An idle client is closed without a word; one that stopped halfway through a request
          // gets a 408.
          if (!c->Started && now - c->Since >= limits.KeepAliveTimeout) silent.push_back(id);
          if (c->Started && now - c->RequestStart >= limits.ReadTimeout) late.push_back(id);
          break;
        case Phase::Writing:
          if (now - c->Since >= limits.WriteTimeout) stalled.push_back(id);
          break;
        case Phase::Closing:
          if (now - c->Since >= linger) stalled.push_back(id);
          break;
        // No limit while a handler works: its slowness is not the client's.
        case Phase::Handling:
          break;
      }
    }
    // at() cannot throw: a connection is in one state and lands in one list at most, and handling
    // one id closes no other connection.
    for (uint64_t id : silent) Close(*connections_.at(id));
    for (uint64_t id : stalled) Close(*connections_.at(id));
    for (uint64_t id : late)
      Respond(*connections_.at(id), {408, "text/plain", std::string(Reason(408)) + "\n", {}}, false, false);
    if (!accepting_ && now >= acceptAgainAt_) SetAccepting(true);
  }

  void TakeFinished() {
    uint64_t count = 0;
    // Resets the eventfd before the queue is taken. An answer added after the swap raises it again
    // and wakes the loop once more, while several answers added earlier share a single wake-up, so
    // all of them are taken.
    [[maybe_unused]] const ssize_t n = read(server_.wakeFd_, &count, sizeof count);
    std::vector<Finished> finished;
    {
      std::lock_guard lock(mutex_);
      finished.swap(finished_);
    }
    for (auto& f : finished) {
      const auto it = connections_.find(f.Done.Id);
      if (it == connections_.end()) continue;  // the client went away meanwhile
      Connection& c = *it->second;
      if (Respond(c, std::move(f.Response), f.Done.KeepAlive, f.Done.Head)) Advance(c);
    }
  }

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        // Checked before the queue, so jobs not yet begun are dropped on shutdown.
        if (quit_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      HttpResponse response;
      try {
        // Runs without the lock and on several threads at once, so the handler must allow that. An
        // exception leaving the thread function would end the process, hence the catches.
        response = server_.handler_(job.Request);
      } catch (const std::exception& e) {
        response = {500, "text/plain", std::string(e.what()) + "\n", {}};
      } catch (...) {
        response = {500, "text/plain", "internal error\n", {}};
      }
      // Logged before the answer is queued, so by the time a client has its answer the log line is
      // written.
      if (server_.logger_) server_.logger_(job.Request, response);
      {
        std::lock_guard lock(mutex_);
        finished_.push_back({std::move(job), std::move(response)});
      }
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t n = write(server_.wakeFd_, &one, sizeof one);
    }
  }

  HttpServer& server_;
  int epollFd_ = -1;
  std::chrono::milliseconds sweepEvery_{100};
  std::size_t maxConnections_ = 1;
  int threads_ = 2;
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
  uint64_t nextId_ = 2;
  bool accepting_ = true;
  // The earliest time at which accepting may resume after it was paused.
  Clock::time_point acceptAgainAt_{};

  // Guards jobs_, finished_ and quit_; the other members that change while serving belong to the
  // loop thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  bool quit_ = false;
  std::vector<std::thread> workers_;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler, Logger logger)
    : limits_(limits), handler_(std::move(handler)), logger_(std::move(logger)) {
  // Made here and not in Listen, so that Stop has something to write to at any time. Listen checks
  // for a failure.
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

HttpServer::~HttpServer() {
  if (listenFd_ >= 0) close(listenFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

int HttpServer::Bind(const std::string& host, int port) {
  if (listenFd_ >= 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  // Port and host are checked before a socket exists, so this return has nothing to release.
  if (port < 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return -1;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int one = 1;
  // Lets a restarted server take its port again while old connections linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, SOMAXCONN) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    return -1;
  }
  listenFd_ = fd;
  // getsockname has overwritten address, so for port 0 this is the port the system picked.
  return ntohs(address.sin_port);
}

bool HttpServer::Listen() {
  if (listenFd_ < 0 || wakeFd_ < 0) return false;
  // Stop came before serving began: that is a clean end, not a failure.
  if (stopping_) return true;
  // Its destructor joins the handler threads, so Listen returns only after requests in progress
  // have run to their end.
  Loop loop(*this);
  const bool served = loop.Run();
  close(listenFd_);
  listenFd_ = -1;
  return served;
}

void HttpServer::Stop() {
  // Set before the wake-up, so the loop finds it when the eventfd brings it back from epoll_wait.
  stopping_ = true;
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

std::string HttpServer::DecodePath(std::string_view path) {
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    // An escape that is cut short or not hexadecimal stays as written: "%4" and "%zz" pass
    // unchanged. Each escape is decoded once, so "%252e" becomes "%2e" and not a dot.
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  return decoded;
}

}  // namespace af::contentserver
