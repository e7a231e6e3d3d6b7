/*
 * Answers https requests from the event loop of the thread that made the server: a new connection
 * goes through Accept to Read, which gathers the request head, looks up the path among the replies
 * stored by Serve and writes the answer. The connection is then closed unless the reply holds it
 * open. Nothing is answered while that loop stands still, so a test has to wait in a running one.
 * A path asked for before its Serve call gets a 404.
 */
#pragma once
// A tiny https server on 127.0.0.1 for the applet's tests: serves fixed
// bodies by path, can cut a body short or hold the connection open, and
// records the paths asked for.  Test-only; certificates come from
// MakeTestCertificate, made fresh for every run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

//! A self-signed certificate for 127.0.0.1, made with the openssl tool.
inline TestCertificate MakeTestCertificate()
{
    QTemporaryDir dir;
    QProcess openssl;
    // -nodes leaves the key unencrypted, so QSslKey can read it without a passphrase; the ec key
    // type has to match the QSsl::Ec given when the file is read.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return TestCertificate();
    QFile cert(dir.filePath("cert.pem"));
    QFile key(dir.filePath("key.pem"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return TestCertificate();
    // Both files are read into memory before dir goes out of scope and deletes them. The failures
    // above return a null certificate, which a caller can test with isNull.
    return {QSslCertificate(cert.readAll()), QSslKey(key.readAll(), QSsl::Ec)};
}

class LocalHttpsServer : public QObject {
public:
    struct Reply {
        QByteArray body;
        qint64 announced = -1; //!< Content-Length sent; -1: the body's size
        bool hold = false;     //!< keep the connection open after the body
    };

    explicit LocalHttpsServer(const TestCertificate& cert)
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(cert.certificate);
        conf.setPrivateKey(cert.key);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(conf);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] { Accept(); });
        // Port 0 lets the system pick a free port, so Base gives a usable address only after this
        // call.
        server_.listen(QHostAddress::LocalHost, 0);
    }

    bool IsListening() const { return server_.isListening(); }
    QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(server_.serverPort()); }
    void Serve(const QString& path, const Reply& reply) { routes_[path] = reply; }
    QStringList Requested() const { return requested_; }

private:
    void Accept()
    {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    void Read(QTcpSocket* s)
    {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        // This ends the life of what buffer refers to. The list first already holds its own copies
        // of the request line's words, such as GET, /updates/zolt.txt and HTTP/1.1.
        buffers_.remove(s);
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requested_ << path;
        if (!routes_.contains(path)) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Reply& r = routes_[path];
        // With a 28-byte body and 33 announced, the client is left five bytes short.
        const qint64 length = r.announced >= 0 ? r.announced : r.body.size();
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                 QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + r.body);
        if (!r.hold)
            s->disconnectFromHost();
    }

    QSslServer server_;
    QHash<QString, Reply> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QStringList requested_;
};
