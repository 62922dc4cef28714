/*
 * Starts Python processes as local HTTP servers and learns their ports from what they print.
 * LocalHttpServer runs http.server on port 0 and parses the chosen port from its output.
 * StallingServer runs an inline script that prints its port, then one line per connection and one
 * per disconnection. Read gathers all of this into output_ for counting.
 */
#include "support/local_servers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include "support/platform_wait.h"

namespace test_support {

LocalHttpServer::~LocalHttpServer() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QString LocalHttpServer::Start(const QString& folder) {
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start(
      QStringLiteral("python3"),
      {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
       QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder, QStringLiteral("0")});
  static const QRegularExpression kPort(QStringLiteral("port (\\d+)"));
  QByteArray seen;
  // Output may arrive in pieces, so it accumulates until the port shows; 60 seconds of silence or
  // the process ending gives an empty URL.
  while (process_.waitForReadyRead(60000)) {
    seen += process_.readAllStandardOutput();
    const auto match = kPort.match(QString::fromUtf8(seen));
    if (match.hasMatch()) return QStringLiteral("http://127.0.0.1:") + match.captured(1);
  }
  return {};
}

StallingServer::StallingServer() {
  static const char kScript[] = R"(
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    print("connected", flush=True)
    data = b""
    while b"\r\n\r\n" not in data:
        d = c.recv(4096)
        if not d:
            break
        data += d
    c.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 100000000\r\n\r\n"
              + b"x" * 65536)
    while c.recv(4096):
        pass
    print("gone", flush=True)
    c.close()
)";
  process_.start(QStringLiteral("python3"),
                 {QStringLiteral("-u"), QStringLiteral("-c"), QString::fromUtf8(kScript)});
  EXPECT_TRUE(process_.waitForStarted());
  // Read keeps everything it has seen, so the first line, holding the port, stays in output_ for
  // the next step.
  EXPECT_TRUE(WaitUntil([&] { return Read().contains(u'\n'); }, 60000));
  port_ = output_.section(u'\n', 0, 0).trimmed().toInt();
  EXPECT_GT(port_, 0);
}

StallingServer::~StallingServer() {
  process_.kill();
  process_.waitForFinished();
}

QString StallingServer::BaseURL() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}
int StallingServer::Connections() {
  return Read().count(QStringLiteral("connected"));
}
int StallingServer::Disconnections() {
  return Read().count(QStringLiteral("gone"));
}

const QString& StallingServer::Read() {
  output_ += QString::fromUtf8(process_.readAllStandardOutput());
  return output_;
}

}  // namespace test_support
