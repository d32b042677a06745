/*
 * Sends one request at a time to the board and hands back its answer without making the caller
 * wait for the network. Both implementations share one cycle: Start marks the object busy, the
 * request is sent elsewhere, and the first Take that finds an answer clears the mark. The desktop
 * passes request and answer through a mutex-guarded block shared with a detached thread; the
 * browser build collects answers in a map keyed by request number. A request that gets no HTTP
 * answer ends as status 0 with a text in `error`. Create chooses at compile time, the desktop
 * version first.
 */
#include "platform/services/BoardHttp.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#ifdef FLOORSHOT_HAVE_HTTP
#include <httplib.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Where the requests go.
struct Target {
  bool tls = false;
  std::string host;
  int port = 80;
  std::string extraCaFile;
  // The port is written even when it is the scheme's default. FetchHttp appends the request's path
  // directly, so a path must begin with '/'.
  std::string Url() const { return (tls ? "https://" : "http://") + host + ":" + std::to_string(port); }
};

#ifdef FLOORSHOT_HAVE_HTTP
// The desktop: each request is sent by a worker thread, which blocks on the network instead of a frame.
// The thread's state is shared with it, so letting go of a client never waits for a request under way
// (an address changed while the old board does not answer): the thread ends after that request.
class ThreadHttp final : public BoardHttp {
 public:
  // The lambda holds its own shared_ptr and its own Target instead of `this`, so the detached
  // thread touches nothing that dies with the client.
  ThreadHttp(Target target) : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_, target = std::move(target)] { Run(*shared, target); }).detach();
  }
  // A waiting thread wakes and ends at once; one inside Send sees `stop` when it comes back to the
  // wait.
  ~ThreadHttp() override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->stop = true;
    }
    shared_->wake.notify_all();
  }

  void Start(Request request) override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->todo = std::move(request);
      shared_->busy = true;
    }
    shared_->wake.notify_all();
  }
  bool Busy() const override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->busy;
  }
  std::optional<Response> Take() override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Moving out of an optional leaves it engaged, so without the reset below the next Take would
    // return a hollow answer. Busy falls here, not when the answer arrives, so an answer must be
    // collected before the next request.
    std::optional<Response> out = std::move(shared_->done);
    shared_->done.reset();
    if (out) shared_->busy = false;
    return out;
  }

 private:
  // Each field after the mutex is read and written only while it is held.
  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> todo;
    std::optional<Response> done;
    bool busy = false, stop = false;
  };

  static void Run(Shared& shared, const Target& target) {
    for (;;) {
      Request request;
      {
        std::unique_lock<std::mutex> lock(shared.mutex);
        // The predicate covers spurious wake-ups and a request stored before the thread first
        // waits, whose notification nobody heard.
        shared.wake.wait(lock, [&] { return shared.stop || shared.todo.has_value(); });
        if (shared.stop) return;
        request = std::move(*shared.todo);
        shared.todo.reset();
      }
      // Sent with the lock released; otherwise Busy() and Take() would stall a frame for as long
      // as the network does.
      Response response = Send(request, target);
      std::lock_guard<std::mutex> lock(shared.mutex);
      shared.done = std::move(response);
    }
  }

  static Response Send(const Request& request, const Target& target) {
    if (!target.tls) {
      httplib::ClientImpl client(target.host, target.port);
      return Send(client, request);
    }
    httplib::SSLClient client(target.host, target.port);
    client.enable_server_certificate_verification(true);
    if (!target.extraCaFile.empty()) {
      // The system's CAs and the extra file's; the client owns the store from here.
      X509_STORE* store = X509_STORE_new();
      X509_STORE_set_default_paths(store);
      // OpenSSL returns 1 on success. On failure the store is still ours to free, and the request
      // is given up instead of going out with fewer CAs than asked for.
      if (X509_STORE_load_locations(store, target.extraCaFile.c_str(), nullptr) != 1) {
        X509_STORE_free(store);
        Response response;
        response.error = target.Url() + ": the CA file " + target.extraCaFile + " cannot be read";
        return response;
      }
      client.set_ca_cert_store(store);
    }
    Response response = Send(client, request);
    // The inner Send keeps only the error's text, so the kind of failure is recognised by
    // comparing it with the library's own wording.
    if (response.status == 0 && response.error == httplib::to_string(httplib::Error::SSLServerVerification)) {
      // X509_V_OK here means the certificate chain was accepted, so it was the host name that did
      // not match.
      const long result = client.get_openssl_verify_result();
      response.error =
          target.Url() + ": the board's certificate " +
          (result != X509_V_OK ? std::string("is not trusted (") + X509_verify_cert_error_string(result) + ")"
                               : "is not for " + target.host) +
          "; nothing was sent";
    } else if (response.status == 0 && response.error == httplib::to_string(httplib::Error::SSLConnection)) {
      response.error = target.Url() + ": no secure connection could be made (is the board serving https?)";
    }
    return response;
  }

  // A method other than "POST" or "PUT" goes out as a GET, without the body.
  static Response Send(httplib::ClientImpl& client, const Request& request) {
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(10, 0);
    client.set_write_timeout(10, 0);
    httplib::Headers headers;
    if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
    httplib::Result res = request.method == "POST"
                              ? client.Post(request.path, headers, request.body, request.contentType.c_str())
                          : request.method == "PUT"
                              ? client.Put(request.path, headers, request.body, request.contentType.c_str())
                              : client.Get(request.path, headers);
    Response response;
    // Only a missing answer lands here. A 404 or 500 is an answer and returns with its status and
    // body.
    if (!res) {
      response.error = httplib::to_string(res.error());
      return response;
    }
    response.status = res->status;
    response.body = res->body;
    return response;
  }

  std::shared_ptr<Shared> shared_;
};
#endif

#ifdef __EMSCRIPTEN__
// Answers that have come back from the page's fetch, by request number.
std::map<int, BoardHttp::Response>& Arrived() {
  static std::map<int, BoardHttp::Response> arrived;
  return arrived;
}

// The page's fetch; its answer (status 0 and the error's text when the board was not reached) is written
// into the buffer floorshot_board_answer gives. A request that takes more than 15 s is given up.
// clang-format off
EM_JS(void, floorshot_board_fetch, (int id, const char* method, const char* url, const char* token,
                                    const char* type, const char* body, int length), {
  var headers = {};
  var bearer = UTF8ToString(token);
  if (bearer) headers['Authorization'] = 'Bearer ' + bearer;
  var contentType = UTF8ToString(type);
  if (contentType) headers['Content-Type'] = contentType;
  var init = {method: UTF8ToString(method), headers: headers, cache: 'no-store', credentials: 'omit'};
  if (contentType) init.body = HEAPU8.slice(body, body + length);
  if (typeof AbortController == 'function') {
    var controller = new AbortController();
    init.signal = controller.signal;
    // Aborting rejects the fetch, so the catch below reports status 0 and the request still gets
    // its answer.
    setTimeout(function () { controller.abort(); }, 15000);
  }
  var answer = function (status, bytes) {
    if (ABORT || !Module['_floorshot_board_answer']) return;
    // This call sizes the string and may grow the heap, so HEAPU8 is read only afterwards and the
    // bytes are copied at once.
    var at = Module['_floorshot_board_answer'](id, status, bytes.length);
    HEAPU8.set(bytes, at);
  };
  fetch(UTF8ToString(url), init).then(function (r) {
    return r.arrayBuffer().then(function (b) { answer(r.status, new Uint8Array(b)); });
  }).catch(function (e) {
    answer(0, new TextEncoder().encode(String(e && e.message ? e.message : e)));
  });
});
// clang-format on

// The browser build: the page's fetch, answered between frames on the main thread.
class FetchHttp final : public BoardHttp {
 public:
  explicit FetchHttp(const Target& target) : origin_(target.Url()) {}
  ~FetchHttp() override {
    if (busy_) Arrived().erase(id_);
  }

  void Start(Request request) override {
    // Numbered across all clients, so a late answer to a replaced client is not mistaken for a
    // newer one's.
    static int next = 0;
    id_ = ++next;
    busy_ = true;
    // These pointers last only for this call; the script copies the strings and the body before it
    // returns.
    floorshot_board_fetch(id_, request.method.c_str(), (origin_ + request.path).c_str(),
                          request.token.c_str(), request.contentType.c_str(), request.body.data(),
                          int(request.body.size()));
  }
  bool Busy() const override { return busy_; }
  std::optional<Response> Take() override {
    auto it = Arrived().find(id_);
    if (!busy_ || it == Arrived().end()) return std::nullopt;
    Response response = std::move(it->second);
    Arrived().erase(it);
    busy_ = false;
    // With status 0 the script's bytes are the error text, so they change places with the empty
    // `error`.
    if (response.status == 0) std::swap(response.error, response.body);
    return response;
  }

 private:
  std::string origin_;
  int id_ = 0;
  bool busy_ = false;
};
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page's fetch with an answer of `length` bytes: where to write them.
extern "C" EMSCRIPTEN_KEEPALIVE char* floorshot_board_answer(int id, int status, int length) {
  BoardHttp::Response& response = Arrived()[id];
  response.status = status;
  // A negative length counts as 0; cast directly to size_t it would become a huge size.
  response.body.assign(size_t(length > 0 ? length : 0), '\0');
  return response.body.data();
}
#endif

std::unique_ptr<BoardHttp> BoardHttp::Create(bool tls, const std::string& host, int port,
                                             const std::string& extraCaFile) {
  Target target{tls, host, port, extraCaFile};
#if defined(FLOORSHOT_HAVE_HTTP)
  return std::make_unique<ThreadHttp>(std::move(target));
#elif defined(__EMSCRIPTEN__)
  return std::make_unique<FetchHttp>(target);
#else
  (void)target;
  return nullptr;
#endif
}
