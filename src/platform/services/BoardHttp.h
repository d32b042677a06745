#pragma once

#include <memory>
#include <optional>
#include <string>

// One HTTP request at a time to the shared board, answered later: the caller starts a request on the main
// thread and takes its answer with a later Take(), so no frame waits for the network. The desktop sends
// it from a worker thread (cpp-httplib); the browser build with the page's fetch (the board allows the
// page's origin). Create() gives null where the build has neither.
// An https board's certificate is always checked: against the system's CA store (plus `extraCaFile`, a
// PEM file of more CAs to trust, when it is given) and for the board's host name. A board that fails the
// check is not reached (status 0, the error says which board and why); nothing can switch the check off.
class BoardHttp {
 public:
  struct Request {
    std::string method;  // "GET", "POST", "PUT"
    std::string path;    // "/v1/players/me/rank"
    std::string body;
    std::string contentType;  // "" when there is no body
    std::string token;        // sent as "Authorization: Bearer <token>" when not empty; never logged
  };
  struct Response {
    int status = 0;  // 0: the board was not reached (error says why)
    std::string body;
    std::string error;
  };

  // `tls`: https (the page's fetch checks the certificate itself, against the browser's own CAs).
  static std::unique_ptr<BoardHttp> Create(bool tls, const std::string& host, int port,
                                           const std::string& extraCaFile = "");
  virtual ~BoardHttp() = default;

  // Starts `request`; one at a time (Busy() until its answer is taken).
  virtual void Start(Request request) = 0;
  virtual bool Busy() const = 0;
  // The answer of the request started last, once it has come.
  virtual std::optional<Response> Take() = 0;
};
