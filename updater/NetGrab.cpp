#include "updater/NetGrab.h"

#include "updater/UpdateInfo.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace zolt::updater {

namespace {
constexpr int IconSize = 32;
//! A download that receives nothing for this long is ended as failed.
constexpr int StallTimeoutMs = 60 * 1000;
} // namespace

NetGrab::NetGrab(QWidget* parent)
    : QWidget(parent), net_(new QNetworkAccessManager(this)), stallTimeout_(StallTimeoutMs), deadline_(new QTimer(this))
{
    deadline_->setSingleShot(true);
    // Never before its time: the bound is compared with the stall timeout.
    deadline_->setTimerType(Qt::PreciseTimer);
    connect(deadline_, &QTimer::timeout, this, &NetGrab::OnTimeLimit);
    setFixedSize(IconSize, IconSize);
    setToolTip(QStringLiteral("Download"));
}

NetGrab::~NetGrab()
{
    DownloadCancel();
}

void NetGrab::DownloadStart(const QString& address, int options)
{
    if (address.isEmpty())
        return;
    if (Busy())
        DownloadCancel();
    duration_ = 0;
    if (!IsSecureAddress(address)) {
        byteCount_ = 0;
        emit DownloadFailed(RefusedAddress, QStringLiteral("Only secure (https) addresses are read: %1").arg(address));
        return;
    }
    QNetworkRequest request{QUrl(address)};
    // Certificates are checked (Qt's default) and a redirect may never lead
    // from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (options & ReadFreshCopy)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(stallTimeout_);
    // The bytes of the last download stay readable until this one reports,
    // but with a count of 0 none of them is ever saved as this one's.
    firstBytesPending_ = true;
    byteCount_ = 0;
    clock_.start();
    lastArrival_.start();
    // The stall timeout restarts with every byte; this bound holds for the whole download.
    if (timeLimit_ > 0)
        deadline_->start(std::chrono::milliseconds(timeLimit_));
    reply_ = net_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &NetGrab::OnReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &NetGrab::OnFinished);
}

void NetGrab::DownloadCancel()
{
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    Release();
    reply->abort();
    byteCount_ = 0;
}

void NetGrab::Release()
{
    duration_ = clock_.elapsed();
    deadline_->stop();
    reply_->disconnect(this);
    reply_->deleteLater();
    reply_ = nullptr;
}

void NetGrab::Take(const QByteArray& bytes)
{
    if (firstBytesPending_)
        data_ = bytes;
    else
        data_ += bytes;
    firstBytesPending_ = false;
}

void NetGrab::OnReadyRead()
{
    const QByteArray bytes = reply_->readAll();
    lastArrival_.start();
    if (maxBytes_ > 0 && Received() + bytes.size() > maxBytes_) {
        DownloadCancel();
        emit DownloadFailed(TooLarge, QStringLiteral("The server sent more than %1 bytes.").arg(maxBytes_));
        return;
    }
    Take(bytes);
    byteCount_ = data_.size();
    emit DownloadProgress(byteCount_);
}

void NetGrab::OnFinished()
{
    QNetworkReply* reply = reply_;
    const QByteArray bytes = reply->readAll();
    Release();
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        // A cancel of ours never reaches here: only the stall timeout ends a read so.
        byteCount_ = 0;
        EmitStalled();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        byteCount_ = 0;
        emit DownloadFailed(int(reply->error()), reply->errorString());
        return;
    }
    if (maxBytes_ > 0 && Received() + bytes.size() > maxBytes_) {
        byteCount_ = 0;
        emit DownloadFailed(TooLarge, QStringLiteral("The server sent more than %1 bytes.").arg(maxBytes_));
        return;
    }
    Take(bytes);
    byteCount_ = data_.size();
    emit DownloadComplete(byteCount_);
}

void NetGrab::OnTimeLimit()
{
    if (!reply_)
        return;
    const qint64 received = Received();
    // The bound of a small download ends hardly later than the stall
    // timeout, and the network starts that timeout only once the request
    // is under way: a server silent for that long has stalled.
    const bool stalled = lastArrival_.elapsed() >= stallTimeout_;
    DownloadCancel();
    if (stalled) {
        EmitStalled();
        return;
    }
    emit DownloadFailed(TookTooLong, QStringLiteral("The download did not finish within the %1 seconds allowed for "
                                                    "its size (%2 bytes received).")
                                         .arg(timeLimit_ / 1000.0)
                                         .arg(received));
}

void NetGrab::EmitStalled()
{
    emit DownloadFailed(Stalled, QStringLiteral("The server stopped sending: nothing arrived for %1 seconds.")
                                     .arg(stallTimeout_ / 1000.0));
}

SaveResult NetGrab::SaveAs(const QString& path) const
{
    if (byteCount_ == 0) {
        SaveResult r;
        r.Cause = "Nothing was received.";
        r.Message = "Could not save " + path.toStdString() + ".\n" + r.Cause;
        return r;
    }
    return SaveFileWhole(path.toStdString(), std::string_view(data_.constData(), std::size_t(byteCount_)));
}

void NetGrab::paintEvent(QPaintEvent*)
{
    // A small down arrow over a tray.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 160), 3));
    const int w = width(), h = height();
    p.drawLine(w / 2, 4, w / 2, h - 10);
    p.drawLine(w / 2, h - 10, w / 2 - 7, h - 17);
    p.drawLine(w / 2, h - 10, w / 2 + 7, h - 17);
    p.drawLine(5, h - 5, w - 5, h - 5);
}

} // namespace zolt::updater
