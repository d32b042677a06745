#include "platform/services/BoardHttp.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#ifdef FLOORSHOT_HAVE_HTTP
#include <httplib.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

#ifdef FLOORSHOT_HAVE_HTTP
// The desktop: each request is sent by a worker thread, which blocks on the network instead of a frame.
class ThreadHttp final : public BoardHttp {
 public:
  ThreadHttp(std::string host, int port) : host_(std::move(host)), port_(port) {
    worker_ = std::thread([this] { Run(); });
  }
  ~ThreadHttp() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  void Start(Request request) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      todo_ = std::move(request);
      busy_ = true;
    }
    wake_.notify_all();
  }
  bool Busy() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_;
  }
  std::optional<Response> Take() override {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Response> out = std::move(done_);
    done_.reset();
    if (out) busy_ = false;
    return out;
  }

 private:
  void Run() {
    for (;;) {
      Request request;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || todo_.has_value(); });
        if (stop_) return;
        request = std::move(*todo_);
        todo_.reset();
      }
      Response response = Send(request);
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = std::move(response);
    }
  }

  Response Send(const Request& request) const {
    httplib::Client client(host_, port_);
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
    if (!res) {
      response.error = httplib::to_string(res.error());
      return response;
    }
    response.status = res->status;
    response.body = res->body;
    return response;
  }

  std::string host_;
  int port_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Request> todo_;
  std::optional<Response> done_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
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
    setTimeout(function () { controller.abort(); }, 15000);
  }
  var answer = function (status, bytes) {
    if (ABORT || !Module['_floorshot_board_answer']) return;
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
  FetchHttp(const std::string& host, int port) : origin_("http://" + host + ":" + std::to_string(port)) {}
  ~FetchHttp() override {
    if (busy_) Arrived().erase(id_);
  }

  void Start(Request request) override {
    static int next = 0;
    id_ = ++next;
    busy_ = true;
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
  response.body.assign(size_t(length > 0 ? length : 0), '\0');
  return response.body.data();
}
#endif

std::unique_ptr<BoardHttp> BoardHttp::Create(const std::string& host, int port) {
#if defined(FLOORSHOT_HAVE_HTTP)
  return std::make_unique<ThreadHttp>(host, port);
#elif defined(__EMSCRIPTEN__)
  return std::make_unique<FetchHttp>(host, port);
#else
  (void)host;
  (void)port;
  return nullptr;
#endif
}
