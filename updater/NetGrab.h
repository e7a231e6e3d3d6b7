#pragma once
// The applet's download control: fetches one address at a time into memory,
// reports progress, completion and failure, and saves what it received.
#include "foundation/core/SaveFile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace zolt::updater {

class NetGrab : public QWidget {
    Q_OBJECT
public:
    //! Read option: always fetch a fresh copy instead of a cached one.
    static constexpr int ReadFreshCopy = 16;
    //! Failure numbers of the control's own (network errors keep their own numbers).
    enum Failure { RefusedAddress = 1001, TooLarge = 1002, Stalled = 1003, TookTooLong = 1004 };

    explicit NetGrab(QWidget* parent = nullptr);
    ~NetGrab() override;

    //! Starts reading an https address; an empty address does nothing.  A
    //! running download is cancelled first.  Any other address is refused at
    //! once with DownloadFailed(RefusedAddress, ...).
    void DownloadStart(const QString& address, int options);
    //! Stops the running download quietly: no event, nothing kept, not busy.
    void DownloadCancel();
    //! Writes the received bytes to the file through the program's one save
    //! routine (the file is replaced whole or left as it was).  Fails when
    //! nothing was received or writing failed, and says why.
    SaveResult SaveAs(const QString& path) const;

    bool Busy() const { return reply_ != nullptr; }
    QByteArray Bytes() const { return data_; }
    qint64 ByteCount() const { return byteCount_; }
    //! Milliseconds the last finished download took; 0 while one runs.
    qint64 Duration() const { return duration_; }
    //! Largest download accepted (0: no limit); a longer one is stopped and
    //! reported as failed with TooLarge.
    void SetMaximumBytes(qint64 bytes) { maxBytes_ = bytes; }
    //! Longest time a whole download may take in milliseconds (0: no bound);
    //! a server that keeps sending a trickle is stopped there and the
    //! download reported as failed with TookTooLong.  Applies from the next start.
    void SetTimeLimit(qint64 ms) { timeLimit_ = ms; }
    qint64 TimeLimit() const { return timeLimit_; }
    //! A download that receives nothing for this many milliseconds fails with Stalled.
    void SetStallTimeout(int ms) { stallTimeout_ = ms; }

signals:
    void DownloadComplete(qint64 byteCount);
    void DownloadFailed(int number, const QString& description);
    void DownloadProgress(qint64 byteCount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnReadyRead();
    void OnFinished();
    void OnTimeLimit();
    void EmitStalled();
    //! The bytes of the running read so far.
    qint64 Received() const { return firstBytesPending_ ? 0 : data_.size(); }
    //! Adds bytes of the running read; its first bytes replace the last read's.
    void Take(const QByteArray& bytes);
    //! Ends the running read: not busy any more, duration measured.
    void Release();

    QNetworkAccessManager* net_;
    QNetworkReply* reply_ = nullptr;
    QElapsedTimer clock_;
    QElapsedTimer lastArrival_; //!< since the start or the last bytes received
    QByteArray data_; //!< as of the last notification
    bool firstBytesPending_ = false; //!< the running read has reported nothing yet
    qint64 byteCount_ = 0;
    qint64 duration_ = 0;
    qint64 maxBytes_ = 0;
    qint64 timeLimit_ = 0;
    int stallTimeout_;
    QTimer* deadline_;
};

} // namespace zolt::updater
