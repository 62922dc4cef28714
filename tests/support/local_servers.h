#pragma once

// HTTP servers on 127.0.0.1 run by Python for download tests; each stops when its object goes.

#include <QProcess>
#include <QString>

namespace test_support {

// Python's http.server serving one folder.
class LocalHttpServer final {
 public:
  LocalHttpServer() = default;
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Starts serving; answers the base URL ("http://127.0.0.1:<port>"), or empty.
  QString Start(const QString& folder);

 private:
  QProcess process_;
};

// A server that answers each request with the start of a large archive and then stalls, so
// curl keeps running with a partial file. It tells when curl connects and when it goes away.
class StallingServer final {
 public:
  StallingServer();
  ~StallingServer();
  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;

  int Port() const { return port_; }  // 0 when the server did not start.
  QString BaseURL() const;
  int Connections();
  int Disconnections();

 private:
  const QString& Read();

  QProcess process_;
  QString output_;
  int port_ = 0;
};

}  // namespace test_support
