// Documents and addresses handed to the desktop: a desktop that cannot show
// them is reported, not passed over in silence.
#include "foundation/Documents.h"
#include "foundation/QorMsgBox.h"
#include "platform/DesktopOpen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zolt;

class TestDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QByteArray savedPath = qgetenv("PATH");

    //! Puts an opener that ends with the given code first on the path.
    void UseOpener(int exitCode)
    {
        const QString bin = tmp.path() + QStringLiteral("/bin%1").arg(exitCode);
        QDir().mkpath(bin);
        QFile f(bin + QStringLiteral("/xdg-open"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toLatin1());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.toLocal8Bit() + ":" + savedPath);
    }

private slots:
    void init()
    {
        OpenDocumentWaitMs = 0;
        MsgBoxScript::Clear();
    }
    void cleanup()
    {
        qputenv("PATH", savedPath);
        MsgBoxScript::Clear();
    }

    void openerThatFindsNoProgramIsReported()
    {
        const QString doc = tmp.path() + QStringLiteral("/Guide.pdf");
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        UseOpener(3); // what xdg-open gives when no viewer is installed
        QVERIFY(!OpenWithDesktopProgram(QUrl(QStringLiteral("https://example.com/"))));
        MsgBoxScript::Push(1);
        QVERIFY(!OpenDocument(doc));
        QCOMPARE(MsgBoxScript::Calls().size(), 1);
        QCOMPARE(MsgBoxScript::Calls()[0].header, QStringLiteral("WARNING:"));
        QVERIFY(MsgBoxScript::Calls()[0].text.endsWith(doc));

        MsgBoxScript::Clear();
        UseOpener(0);
        QVERIFY(OpenWithDesktopProgram(QUrl(QStringLiteral("https://example.com/"))));
        QVERIFY(OpenDocument(doc));
        QVERIFY(MsgBoxScript::Calls().isEmpty());
    }

};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
